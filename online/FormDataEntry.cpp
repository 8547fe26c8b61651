/*
 * Builds a form field from its arguments, checking and logging the members because the parameters
 * are already moved-from.
 */
#include "online/FormDataEntry.h"

#include "platform/core/Debug.h"

FormDataEntry::FormDataEntry(std::string key_, std::optional<std::string> value_, bool doEncrypt_)
    : key(std::move(key_)), value(std::move(value_)), doEncrypt(doEncrypt_) {
    if (!value)
        platform::Debug::LogError("FormDataEntry created with NULL value. Key [" + key + "]");
}
