#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Delegate.h"

namespace platform {
class Object;
}

// An in-memory log of typed entries in one fixed ring of 16-bit characters, allocated once;
// the oldest entries are dropped to make room. An entry is its type ('M', 'W' or 'E'), its
// text length in two characters (high 16 bits first) and the text; one 'N' behind the last
// entry marks the end. Entries, and their length fields, wrap around the ring's end.
class LogBuffer {
public:
    // The ring's length: 2 to this power, in characters.
    enum class EBufferSize {
        ZERO = 0,
        TEST = 5,
        _1K = 10,
        _2K = 11,
        _4K = 12,
        _8K = 13,
        _16K = 14,
        _32K = 15,
        _64K = 16,
        _128K = 17,
        _256K = 18,
        _512K = 19,
        _1M = 20,
        _2M = 21,
        _4M = 22,
        _8M = 23,
        _16M = 24,
        _32M = 25,
        _64M = 26,
        _128M = 27,
        _256M = 28,
        _512M = 29
    };

    static constexpr char16_t LOG_TYPE_NULL = u'N';
    static constexpr char16_t LOG_TYPE_MESSAGE = u'M';
    static constexpr char16_t LOG_TYPE_WARNING = u'W';
    static constexpr char16_t LOG_TYPE_ERROR = u'E';
    static constexpr std::string_view TIME_STAMP_BEGIN = "@";
    static constexpr std::string_view TIME_STAMP_END = ": ";
    static constexpr std::string_view LOG_TAG = "[LogBuffer] ";

    using DEntry = platform::Delegate<void(const std::string& text)>;

    // A ring that cannot be had (too large for memory) is logged as an error; the buffer
    // then stores nothing.
    explicit LogBuffer(EBufferSize bufferSize, bool isShowTimeStamp = false);

    static std::int64_t GetBufferSizeInChars(EBufferSize bufferSize);

    // A text that does not fit even the empty ring logs "[LogBuffer] message too long" and
    // is not stored. The context is not kept.
    void Log(std::string_view message, const platform::Object* context = nullptr);
    void LogWarning(std::string_view message, const platform::Object* context = nullptr);
    void LogError(std::string_view message, const platform::Object* context = nullptr);
    void Clear();

    // Oldest first; a none function skips its entries. Texts include their time stamp.
    void ForEachEntry(const DEntry& onMessage, const DEntry& onWarning,
                      const DEntry& onError) const;
    // Each entry as information, warning or error, behind the prefix.
    void DumpToEngineLog(std::string_view logPrefix = "", bool isClearLog = true);
    // One line per entry: the text, "WARN: " + text or "ERROR: " + text.
    std::string ToString();

    int _pDropCount() const { return _dropCount; }
    int _pRingLength() const { return _ringLength; }

private:
    void Append(char16_t type, std::string_view message);
    char16_t At(std::int64_t pos) const {
        return _buffer[static_cast<std::size_t>(pos & _idxModMask)];
    }
    void Put(std::int64_t pos, char16_t c) {
        _buffer[static_cast<std::size_t>(pos & _idxModMask)] = c;
    }
    std::int32_t LengthAt(std::int64_t pos) const;

    std::unique_ptr<char16_t[]> _buffer;
    int _ringLength = 0;
    std::int32_t _idxModMask = 0;
    bool _isShowTimeStamp;
    std::int32_t _firstEntryPos = 0;
    std::int32_t _nextEntryPos = 0;
    int _dropCount = 0;
    std::string _sb;
};
