// The fuzz targets' bodies (tests/fuzz) run here over their seed inputs and every input a
// fuzzer once crashed or broke a check with (tests/fuzz/regressions): each such fault
// stays fixed in the ordinary host builds too, not only in the clang fuzz configuration.
#include "TestSupport.h"

#include "../fuzz/FuzzSupport.h"
#include "../fuzz/MoveCallbacksFuzz.h"
#include "../fuzz/PositionIntakeFuzz.h"
#include "../fuzz/ReadingFuzz.h"
#include "../fuzz/RecognitionFuzz.h"
#include "../fuzz/RegistryFuzz.h"
#ifndef QUORVEL_NO_PROBE
#include "../fuzz/ProbeFuzz.h"
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quorvel::test {
namespace {

namespace fs = std::filesystem;

// Name picks the input folders and also ends the gtest name, so it must be unique and hold only
// letters, digits and underscores.
struct FuzzTarget {
    const char* Name;
    int (*Body)(const std::uint8_t*, std::size_t);
};

// Kept at namespace scope because the failure handler is a plain function pointer and can't carry
// the input's path itself.
std::string CurrentInput;

// Records a non-fatal failure at the place of the check and returns, so the loop can still reach
// the remaining inputs.
void ReportFailure(const char* what, const char* file, int line) {
    ADD_FAILURE_AT(file, line) << "check failed: " << what << " (input " << CurrentInput << ")";
}

class FuzzRegressionTest : public SharedStateTest,
                           public ::testing::WithParamInterface<FuzzTarget> {
  protected:
    void SetUp() override {
        SharedStateTest::SetUp();
        Previous = fuzz::OnFailure();
        fuzz::OnFailure() = &ReportFailure;
        ::testing::internal::CaptureStdout(); // the registry's status lines
    }
    // Ends the capture begun in SetUp, as gtest allows only one stdout capture at a time, then
    // undoes the rest in reverse order.
    void TearDown() override {
        ::testing::internal::GetCapturedStdout();
        fuzz::OnFailure() = Previous;
        SharedStateTest::TearDown();
    }
    // Every file of the target's seed corpus and regression folder.
    static std::vector<fs::path> Inputs(const std::string& name) {
        std::vector<fs::path> files;
        for (const char* folder : {"corpus", "regressions"}) {
            const fs::path dir = fs::path(QUORVEL_SOURCE_DIR) / "tests" / "fuzz" / folder / name;
            // A target without one of the two folders is fine; for "png" these are corpus/png and
            // regressions/png under tests/fuzz.
            if (!fs::is_directory(dir))
                continue;
            for (const auto& entry : fs::directory_iterator(dir))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        }
        return files;
    }
    fuzz::FailureHandler Previous = nullptr;
};

TEST_P(FuzzRegressionTest, SeedsAndKeptInputsPassEveryCheck) {
    const FuzzTarget& target = GetParam();
    const std::vector<fs::path> inputs = Inputs(target.Name);
    // Without this a renamed folder or a wrong source path would let the test pass having run
    // nothing.
    ASSERT_FALSE(inputs.empty()) << "no seeds for " << target.Name;
    for (const fs::path& path : inputs) {
        // Binary mode keeps Windows from translating line ends, which would change the input's
        // bytes.
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses around the first iterator stop this from being parsed as a
        // function declaration.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                              std::istreambuf_iterator<char>());
        // Set before the body runs, since ReportFailure reads it during the call.
        CurrentInput = path.string();
        SCOPED_TRACE(CurrentInput);
        EXPECT_EQ(target.Body(bytes.data(), bytes.size()), 0);
    }
}

const FuzzTarget kTargets[] = {
    {"move_callbacks", &fuzz::FuzzMoveCallbacks},
    {"position_intake", &fuzz::FuzzPositionIntake},
    {"recognition", &fuzz::FuzzRecognition},
    {"reading", &fuzz::FuzzReading},
    {"registry", &fuzz::FuzzRegistry},
#ifndef QUORVEL_NO_PROBE
    {"probe_arguments", &fuzz::FuzzProbeArguments},
    {"png", &fuzz::FuzzPng},
#endif
};

// Gives test names ending in, say, "/png" instead of an index, so one target can be picked with a
// filter.
std::string TargetName(const ::testing::TestParamInfo<FuzzTarget>& param) {
    return param.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegressionTest, ::testing::ValuesIn(kTargets), TargetName);

} // namespace
} // namespace quorvel::test
