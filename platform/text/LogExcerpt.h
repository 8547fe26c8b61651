#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Outside text (headers, bodies, addresses from servers) as a log line may quote it: at most
// maxBytes of it, cut on a character boundary and followed by "... (N bytes)" with the whole
// length, so a hostile answer cannot blow up the log. CR, LF and the other control bytes are
// written as escapes ("\r", "\n", "\x01"), so quoted text never starts a line of its own; tab
// stays as it is. The escapes count towards maxBytes.
class LogExcerpt {
public:
    static constexpr std::size_t kDefaultMaxBytes = 256;

    static std::string Of(std::string_view text, std::size_t maxBytes = kDefaultMaxBytes);
};

}  // namespace platform
