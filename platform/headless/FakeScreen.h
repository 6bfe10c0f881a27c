// FakeScreen: an in-memory screen for host tests of the capture worker, the calibration and
// the board search. The screen is an image placed at the virtual screen's origin; surfaces
// copy from it as BitBlt copies from the screen DC (areas off the screen read black). Tests
// paint the screen on their own thread while a worker copies on its thread: both go through
// one mutex. Copies can be made to fail; they are counted.
#pragma once

#include "platform/ScreenCapture.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace quorvel {

class FakeScreen final : public ScreenCapture {
  public:
    explicit FakeScreen(ScreenRect rect = ScreenRect{0, 0, 1920, 1080})
        : Rect(rect), Screen(rect.Width, rect.Height) {}

    // Paints the screen, in screen-image coordinates (0, 0 is the virtual screen's origin).
    void Paint(const std::function<void(ImageBuffer&)>& paint) {
        std::lock_guard<std::mutex> guard(Mutex);
        paint(Screen);
    }

    std::atomic<bool> FailCopies{false};
    std::atomic<int> Copies{0};
    // Copies into one-row surfaces as wide as the virtual screen: the capture worker's
    // still-board check, which nothing else makes.
    std::atomic<int> RowCopies{0};
    std::atomic<int> SurfacesMade{0};

    // Monitors added, removed or moved: a new virtual screen, black until painted again.
    void ChangeVirtualScreen(ScreenRect rect) {
        std::lock_guard<std::mutex> guard(Mutex);
        Rect = rect;
        Screen.Resize(rect.Width, rect.Height);
    }

    ScreenRect VirtualScreen() override {
        std::lock_guard<std::mutex> guard(Mutex);
        return Rect;
    }

    std::unique_ptr<CaptureSurface> CreateSurface(std::int32_t width,
                                                  std::int32_t height) override {
        if (width <= 0 || height <= 0)
            return nullptr;
        ++SurfacesMade;
        return std::make_unique<Surface>(*this, width, height);
    }

  private:
    class Surface final : public CaptureSurface {
      public:
        Surface(FakeScreen& screen, std::int32_t width, std::int32_t height)
            : Owner(screen), Image(width, height) {}

        bool CopyFromScreen(std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height) override {
            ++Owner.Copies;
            if (Image.Height() == 1 && Image.Width() == Owner.VirtualScreen().Width)
                ++Owner.RowCopies;
            if (Owner.FailCopies)
                return false;
            std::lock_guard<std::mutex> guard(Owner.Mutex);
            const ImagePixelReader screen(Owner.Screen.View());
            for (std::int32_t row = 0; row < height && row < Image.Height(); ++row) {
                for (std::int32_t col = 0; col < width && col < Image.Width(); ++col) {
                    // In 64 bits: the area may lie anywhere a preset puts it.
                    const std::int64_t sx = std::int64_t{x} + col - Owner.Rect.X;
                    const std::int64_t sy = std::int64_t{y} + row - Owner.Rect.Y;
                    const bool inside =
                        sx >= 0 && sy >= 0 && sx < Owner.Rect.Width && sy < Owner.Rect.Height;
                    const std::uint32_t pixel =
                        inside ? screen.ReadPixel(static_cast<std::int32_t>(sx),
                                                  static_cast<std::int32_t>(sy))
                               : kInvalidPixel;
                    Image.SetPixel(col, row, pixel == kInvalidPixel ? 0u : pixel);
                }
            }
            return true;
        }
        ImageView Pixels() const override { return Image.View(); }

      private:
        FakeScreen& Owner;
        ImageBuffer Image;
    };

    ScreenRect Rect;
    std::mutex Mutex;
    ImageBuffer Screen;
};

} // namespace quorvel
