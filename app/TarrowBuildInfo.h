#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The facts the build writes into the app, read from the text resource "BuildInfo": lines
// of KEY=value. The text is read once, on the first request; every property falls back to
// its default when its key is missing or its value is empty. Main thread only.
class TarrowBuildInfo {
public:
    // Reads the resource unless a text was read already. A missing resource reads as the
    // empty text; nothing is logged.
    static void Initialize();
    // Parses data in place of whatever was read. The cached width and height stay.
    static void Initialize(const std::string& data);

    // The value of the first line with this exact key, or defaultValue when there is none
    // or its value is empty.
    static std::string GetVar(std::string_view key, std::string_view defaultValue);
    // The first blank-separated piece of DEFINES that contains partialKey, from the position
    // of partialKey's length on; defaultValue when no piece contains it.
    static std::string GetDefine(std::string_view partialKey, std::string_view defaultValue);
    // The whole text; none before the first read.
    static std::optional<std::string> GetData();
    // _pLanguages, or only defaultLang when that is empty.
    static std::vector<std::string> GetLanguages(const std::string& defaultLang);

    static std::string _pAppName() { return GetVar("APP_NAME", "VEMLAK"); }
    static std::string _pBambooVersion() { return GetVar("BAMBOO_VERSION", "0"); }
    static std::string _pBuildDate() { return GetVar("BUILD_DATE", "1985-08-26 01:20:00"); }
    static std::string _pBuildId() { return GetVar("BUILD_ID", "Internal"); }
    static std::string _pBundleId() { return GetVar("BUNDLE_ID", ""); }
    static std::string _pBundleVersion() { return GetVar("BUNDLE_VERSION", "0"); }
    static std::string _pCertificate() { return GetVar("CERTIFICATE", ""); }
    static std::string _pDefines() { return GetVar("DEFINES", ""); }
    static std::string _pDeviceCapabilities() { return GetVar("DEVICE_CAPS", ""); }
    static std::string _pOsVersion() { return GetVar("OS_VERSION", ""); }
    static std::string _pPlatform() { return GetVar("PLATFORM", "Web"); }
    static std::string _pProjectCode() { return GetVar("PROJECT_CODE", "VEMLAK"); }
    static std::string _pProject() { return GetVar("PROJECT", "VEMLAK"); }
    static std::string _pTitle() { return GetVar("TITLE", "Project Title"); }
    static std::string _pVersion() { return GetVar("VERSION", "0"); }
    static std::string _pColour() { return GetVar("COLOR", "#000"); }
    static std::string _pExportFormat() { return GetVar("EXPORT_FORMAT", ""); }
    // "true" or "false" in any case, blanks around allowed; anything else is false.
    static bool _pSplitApk();
    // A whole number, or the screen size when the text is not one. Read once and kept,
    // even when the screen size changes later.
    static int _pWidth();
    static int _pHeight();
    // LANGS cut at every "|", empty pieces kept; an empty value gives no language.
    static std::vector<std::string> _pLanguages();
    static bool _pWantAab();
    static bool _pWantBitcode();

private:
    static int ReadDimension(int& cache, std::string_view key, int screenSize);
};
