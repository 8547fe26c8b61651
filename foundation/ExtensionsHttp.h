#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/io/UrlEscaping.h"
#include "platform/io/WebRequest.h"

// The form POST member of Extensions.
namespace Extensions {

// A POST of a form with one text field per pair, in order, to url; not sent yet.
std::shared_ptr<platform::WebRequest> HttpPost(const std::string& url,
                                               const std::vector<platform::HttpFormField>& post);

}  // namespace Extensions
