#include "foundation/LogBuffer.h"

#include <new>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/text/InvariantText.h"
#include "platform/text/Utf16.h"

namespace {

// Positions stay below twice the ring length, which must fit 32 bits.
constexpr std::int64_t kLargestRing = std::int64_t{1} << 29;

}  // namespace

LogBuffer::LogBuffer(EBufferSize bufferSize, bool isShowTimeStamp)
    : _isShowTimeStamp(isShowTimeStamp) {
    const std::int64_t length = GetBufferSizeInChars(bufferSize);
    if (length <= kLargestRing)
        _buffer.reset(new (std::nothrow) char16_t[static_cast<std::size_t>(length)]);
    if (!_buffer) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Failed to allocate a ring of " +
                                  std::to_string(length) + " characters; nothing will be stored");
        return;
    }
    _ringLength = static_cast<int>(length);
    _idxModMask = static_cast<std::int32_t>(length - 1);
    Clear();
}

std::int64_t LogBuffer::GetBufferSizeInChars(EBufferSize bufferSize) {
    return std::int64_t{1} << (static_cast<int>(bufferSize) % 32);
}

void LogBuffer::Log(std::string_view message, const platform::Object*) {
    Append(LOG_TYPE_MESSAGE, message);
}
void LogBuffer::LogWarning(std::string_view message, const platform::Object*) {
    Append(LOG_TYPE_WARNING, message);
}
void LogBuffer::LogError(std::string_view message, const platform::Object*) {
    Append(LOG_TYPE_ERROR, message);
}

void LogBuffer::Clear() {
    _firstEntryPos = 0;
    _nextEntryPos = 0;
    _dropCount = 0;
    if (_buffer) Put(0, LOG_TYPE_NULL);
}

std::int32_t LogBuffer::LengthAt(std::int64_t pos) const {
    const auto high = static_cast<std::uint32_t>(At(pos));
    const auto low = static_cast<std::uint32_t>(At(pos + 1));
    return static_cast<std::int32_t>((high << 16) | low);
}

void LogBuffer::Append(char16_t type, std::string_view message) {
    if (!_buffer) return;
    std::u16string text;
    if (_isShowTimeStamp) {
        text =
            platform::Utf16::ToUtf16(std::string(TIME_STAMP_BEGIN) +
                                     platform::InvariantText::ToString(
                                         platform::Time::realtimeSinceStartupAsDouble(), "0.000") +
                                     std::string(TIME_STAMP_END));
    }
    text += platform::Utf16::ToUtf16(message);
    const auto length = static_cast<std::int64_t>(text.size());
    if (length + 4 > _ringLength) {
        platform::Debug::LogError(std::string(LOG_TAG) + "message too long");
        return;
    }
    // Drop the oldest entries until the new one and the end marker fit.
    while (_nextEntryPos + length + 4 - _firstEntryPos > _ringLength) {
        _firstEntryPos += 3 + LengthAt(_firstEntryPos + 1);
        ++_dropCount;
    }
    std::int64_t pos = _nextEntryPos;
    Put(pos++, type);
    const auto l = static_cast<std::uint32_t>(length);
    Put(pos++, static_cast<char16_t>(l >> 16));
    Put(pos++, static_cast<char16_t>(l & 0xFFFF));
    for (char16_t c : text) Put(pos++, c);
    Put(pos, LOG_TYPE_NULL);
    _firstEntryPos &= _idxModMask;
    _nextEntryPos = static_cast<std::int32_t>(pos & _idxModMask);
    if (_nextEntryPos < _firstEntryPos) _nextEntryPos += _ringLength;
}

void LogBuffer::ForEachEntry(const DEntry& onMessage, const DEntry& onWarning,
                             const DEntry& onError) const {
    if (!_buffer) return;
    std::int64_t pos = _firstEntryPos;
    std::u16string text;
    while (pos < _firstEntryPos + _ringLength) {
        const char16_t type = At(pos);
        const DEntry* handler = type == LOG_TYPE_MESSAGE   ? &onMessage
                                : type == LOG_TYPE_WARNING ? &onWarning
                                : type == LOG_TYPE_ERROR   ? &onError
                                                           : nullptr;
        if (!handler) break;
        const std::int32_t length = LengthAt(pos + 1);
        if (*handler) {
            text.clear();
            for (std::int32_t i = 0; i < length; ++i) text.push_back(At(pos + 3 + i));
            (*handler)(platform::Utf16::ToUtf8(text));
        }
        pos += 3 + length;
    }
}

void LogBuffer::DumpToEngineLog(std::string_view logPrefix, bool isClearLog) {
    const std::string prefix(logPrefix);
    ForEachEntry(DEntry([&](const std::string& t) { platform::Debug::Log(prefix + t); }),
                 DEntry([&](const std::string& t) { platform::Debug::LogWarning(prefix + t); }),
                 DEntry([&](const std::string& t) { platform::Debug::LogError(prefix + t); }));
    if (isClearLog) Clear();
}

std::string LogBuffer::ToString() {
    _sb.clear();
    ForEachEntry(DEntry([this](const std::string& t) { _sb += t + "\n"; }),
                 DEntry([this](const std::string& t) { _sb += "WARN: " + t + "\n"; }),
                 DEntry([this](const std::string& t) { _sb += "ERROR: " + t + "\n"; }));
    return _sb;
}
