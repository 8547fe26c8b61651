#pragma once

#include <array>

#include "platform/core/EnumTable.h"

// How far a download request has got.
enum class DownloadStatus {
    NOT_DOWNLOADING = 0,
    DOWNLOADING = 1,
    FAILED = 2,
    SUCCEEDED = 3,
    ERROR = 4
};

// Where a download request's current or last transfer reads from.
enum class DownloadLocation {
    REMOTE = 0,            // the server
    LOCAL_PERSISTANT = 1,  // the persistent data folder
    LOCAL_STREAMING = 2,   // the copy packaged in the app
};

// What a download request expects to receive.
enum class EDownloadAssetType { NONE = 0, TEXT = 1, TEXTURE = 2, ASSET_BUNDLE = 3 };

// The transfer library; every request uses the engine's web requests (ENGINE_WEBREQUEST).
enum class EDownloadLibrary { ENGINE_LEGACY = 0, TALPEX = 1, ENGINE_WEBREQUEST = 2 };

template <>
struct platform::EnumTable<DownloadStatus> {
    static constexpr std::array<EnumEntry<DownloadStatus>, 5> entries{
        {{DownloadStatus::NOT_DOWNLOADING, "NOT_DOWNLOADING"},
         {DownloadStatus::DOWNLOADING, "DOWNLOADING"},
         {DownloadStatus::FAILED, "FAILED"},
         {DownloadStatus::SUCCEEDED, "SUCCEEDED"},
         {DownloadStatus::ERROR, "ERROR"}}};
};

template <>
struct platform::EnumTable<DownloadLocation> {
    static constexpr std::array<EnumEntry<DownloadLocation>, 3> entries{
        {{DownloadLocation::REMOTE, "REMOTE"},
         {DownloadLocation::LOCAL_PERSISTANT, "LOCAL_PERSISTANT"},
         {DownloadLocation::LOCAL_STREAMING, "LOCAL_STREAMING"}}};
};

template <>
struct platform::EnumTable<EDownloadAssetType> {
    static constexpr std::array<EnumEntry<EDownloadAssetType>, 4> entries{
        {{EDownloadAssetType::NONE, "NONE"},
         {EDownloadAssetType::TEXT, "TEXT"},
         {EDownloadAssetType::TEXTURE, "TEXTURE"},
         {EDownloadAssetType::ASSET_BUNDLE, "ASSET_BUNDLE"}}};
};

template <>
struct platform::EnumTable<EDownloadLibrary> {
    static constexpr std::array<EnumEntry<EDownloadLibrary>, 3> entries{
        {{EDownloadLibrary::ENGINE_LEGACY, "ENGINE_LEGACY"},
         {EDownloadLibrary::TALPEX, "TALPEX"},
         {EDownloadLibrary::ENGINE_WEBREQUEST, "ENGINE_WEBREQUEST"}}};
};
