/*
 * Puts one text function on the page, which joins labelled values from TarrowBuildInfo into a
 * single string each time it is called. The page adds no buttons and keeps no state of its own.
 */
#include "devtools/ZarvikDebugMenu_BuildInfo.h"

#include "app/TarrowBuildInfo.h"

ZarvikDebugMenu_BuildInfo::ZarvikDebugMenu_BuildInfo(std::string name)
    : ZarvikDebugMenu(std::move(name)) {
    // A plain function pointer is enough, as the text uses nothing from the page object.
    AddInfoTextFunction(DTextFunction(&BuildInfoText), false);
}

std::string ZarvikDebugMenu_BuildInfo::BuildInfoText() {
    auto line = [](const char* label, const std::string& value) {
        return std::string(label) + value + NEW_LINE;
    };
    // Each line ends with its own break, the last included. SplitApk is the one flag turned into
    // words here; the other values go in as text.
    return line("AppName: ", TarrowBuildInfo::_pAppName()) +
           line("BambooVersion: ", TarrowBuildInfo::_pBambooVersion()) +
           line("BuildDate: ", TarrowBuildInfo::_pBuildDate()) +
           line("BuildId: ", TarrowBuildInfo::_pBuildId()) +
           line("BundleId: ", TarrowBuildInfo::_pBundleId()) +
           line("BundleVersion: ", TarrowBuildInfo::_pBundleVersion()) +
           line("Certificate: ", TarrowBuildInfo::_pCertificate()) +
           line("Defines: ", TarrowBuildInfo::_pDefines()) +
           line("DeviceCapabilities: ", TarrowBuildInfo::_pDeviceCapabilities()) +
           line("OsVersion: ", TarrowBuildInfo::_pOsVersion()) +
           line("Platform: ", TarrowBuildInfo::_pPlatform()) +
           line("ProjectCode: ", TarrowBuildInfo::_pProjectCode()) +
           line("SplitApk: ", TarrowBuildInfo::_pSplitApk() ? "True" : "False") +
           line("Title: ", TarrowBuildInfo::_pTitle()) +
           line("Version: ", TarrowBuildInfo::_pVersion());
}
