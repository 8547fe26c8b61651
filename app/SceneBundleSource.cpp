#include "app/SceneBundleSource.h"

namespace {

// Set once as the online layer's code loads; tests do not reset it.
SceneBundleSource::DOpen& Opener() {
    static SceneBundleSource::DOpen opener;
    return opener;
}

}  // namespace

void SceneBundleSource::SetOpener(DOpen open) {
    Opener() = std::move(open);
}

std::shared_ptr<SceneBundleSource::IDownload> SceneBundleSource::Open(const std::string& fileUrl) {
    const DOpen& open = Opener();
    return open ? open(fileUrl) : nullptr;
}
