// The build-info reader: KEY=value lines, read by every property.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "app/TarrowBuildInfo.h"
#include "foundation/StaticResets.h"

// The results are discarded: a run fails only when reading or a getter crashes, not on a wrong
// value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Must come before Initialize, so that statics left by the previous input are gone and the new
    // ones are kept.
    StaticResets::ResetAll();
    TarrowBuildInfo::Initialize(std::string(fuzz::Text(data, size)));
    (void)TarrowBuildInfo::_pAppName();
    (void)TarrowBuildInfo::_pBuildId();
    (void)TarrowBuildInfo::_pVersion();
    (void)TarrowBuildInfo::GetDefine("VEMLAK_", "none");
    (void)TarrowBuildInfo::GetDefine("", "none");
    (void)TarrowBuildInfo::GetLanguages("en");
    (void)TarrowBuildInfo::_pSplitApk();
    (void)TarrowBuildInfo::_pWidth();
    (void)TarrowBuildInfo::_pHeight();
    (void)TarrowBuildInfo::_pWantAab();
    (void)TarrowBuildInfo::_pWantBitcode();
    (void)TarrowBuildInfo::GetData();
    return 0;
}
