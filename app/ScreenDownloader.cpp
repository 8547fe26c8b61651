/*
 * Registers ScreenDownloader with the type registry, its loader reference being the one field.
 */
#include "app/ScreenDownloader.h"

#include "app/ScreenLoader.h"
#include "platform/core/TypeRegistry.h"

VEMLAK_REGISTER_TYPE(ScreenDownloader, "ScreenDownloader", "ScreenDownloader") {
    type.Base<platform::Behaviour>().Field("_loader", &ScreenDownloader::_loader);
}
