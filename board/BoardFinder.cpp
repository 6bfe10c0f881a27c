#include "board/BoardFinder.h"

#include "board/FinderChoice.h"
#include "board/FinderLattice.h"
#include "board/FinderRuns.h"

#include <vector>

namespace quorvel {

// The flat pass, then the textured one on the block image; then the choice among all they saw.
BoardLocation LocateBoard(const ImageView& image) {
    using namespace finder;
    std::vector<Candidate> candidates;
    if (image.Bits == nullptr)
        return BoardLocation{};
    SearchPass(image, Tuning{}, image, candidates);
    const ImageBuffer blocks = BlockMeans(image);
    SearchPass(blocks.View(), Tuning{kTextureTolerance, kMinTexturedSquare, true}, image,
               candidates);
    return Choose(candidates);
}

} // namespace quorvel
