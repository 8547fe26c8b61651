#include "foundation/ExtensionsHttp.h"

namespace Extensions {

std::shared_ptr<platform::WebRequest> HttpPost(const std::string& url,
                                               const std::vector<platform::HttpFormField>& post) {
    return platform::WebRequest::PostForm(url, post);
}

}  // namespace Extensions
