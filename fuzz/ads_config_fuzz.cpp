// The ads configuration file (DATA/ads_config.json).
#include "engine/util/json_error.hpp"
#include "fuzz/fuzz_support.hpp"
#include "services/ads/ads_config.hpp"

// Parses each input as the text of the file; a JsonError is a normal refusal, and any other
// exception escapes to the fuzzer as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quietLog();
    try {
        (void)services::AdsConfigFile::parse(std::string(fuzz::text(data, size)),
                                             "ads_config.json");
    } catch (const engine::JsonError& e) {
        fuzz::refused(e);
    }
    return 0;
}
