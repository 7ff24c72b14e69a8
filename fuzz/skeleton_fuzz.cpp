// Skeleton files (content/skeletons/*.json).
#include "fuzz/fuzz_support.hpp"
#include "packages/skeleton/skeleton_data.hpp"
#include "packages/skeleton/skeleton_data_error.hpp"

// Parses each input as one skeleton; a SkeletonDataError is a normal refusal, while any other
// exception escapes to the fuzzer as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    try {
        (void)skeleton::SkeletonData::parse(fuzz::text(data, size), "skeleton.json");
    } catch (const skeleton::SkeletonDataError& e) {
        fuzz::refused(e);
    }
    return 0;
}
