#include "foundation/ExtensionsJsonEdit.h"

#include "foundation/ExtensionsJson.h"

namespace Extensions {

using platform::JsonData;
using platform::JsonRef;
using platform::JsonType;

JsonRef DeepCopyJson(const JsonRef& src) {
    if (!src) return nullptr;
    switch (src->GetJsonType()) {
        case JsonType::None:
            return JsonData::New();
        case JsonType::Object: {
            JsonRef copy = JsonData::NewObject();
            for (const auto& [key, value] : src->Properties())
                copy->SetNew(key, DeepCopyJson(value));
            return copy;
        }
        case JsonType::Array: {
            JsonRef copy = JsonData::NewArray();
            for (const JsonRef& element : src->Elements()) copy->Add(DeepCopyJson(element));
            return copy;
        }
        case JsonType::String:
            return JsonData::New(src->GetString());
        case JsonType::Int:
            return JsonData::New(src->GetInt());
        case JsonType::Long:
            return JsonData::New(src->GetLong());
        case JsonType::Double:
            return JsonData::New(src->GetDouble());
        case JsonType::Boolean:
            return JsonData::New(src->GetBoolean());
    }
    return nullptr;
}

JsonRef MergeJsonObjects(const JsonRef& objA, const JsonRef& objB) {
    const bool aIsObject = objA && objA->IsObject();
    const bool bIsObject = objB && objB->IsObject();
    if (aIsObject) {
        JsonRef merged = DeepCopyJson(objA);
        if (bIsObject) MergeJsonObjectChildren(merged, objB);
        return merged;
    }
    if (bIsObject) return DeepCopyJson(objB);
    return JsonData::NewObject();
}

bool MergeJsonObjectChildren(const JsonRef& objA, const JsonRef& objB) {
    if (!objA || !objB || !objA->IsObject() || !objB->IsObject()) return false;
    // Read first: objB may be objA itself.
    const std::vector<JsonData::Property> properties = objB->Properties();
    for (const auto& [key, valueB] : properties) {
        const JsonRef valueA = objA->Get(key);
        if (valueB && valueB->IsObject() && valueA && valueA->IsObject())
            MergeJsonObjectChildren(valueA, valueB);
        else
            objA->Set(key, DeepCopyJson(valueB));
    }
    return true;
}

void AddChildren(const JsonRef& data, const JsonRef& root) {
    if (!data || !root || !root->IsObject()) return;
    // Read first: root may be data itself.
    const std::vector<JsonData::Property> properties = root->Properties();
    for (const auto& [key, value] : properties) data->Set(key, value);
}

void Enumerate(const JsonRef& data, const DJsonPropertyAction& action) {
    if (!data || !data->IsObject() || !action) return;
    const std::vector<JsonData::Property> properties = data->Properties();
    for (const auto& [key, value] : properties) action(key, value);
}

void TryRemove(const JsonRef& thisData, std::string_view key) {
    if (thisData && thisData->IsObject()) thisData->Remove(key);
}

void TryRemove(const JsonRef& thisData, const JsonRef& childData) {
    if (!thisData) return;
    if (thisData->IsArray()) {
        const auto& elements = thisData->Elements();
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i] == childData) return thisData->RemoveAt(i);
    } else if (thisData->IsObject()) {
        const auto& properties = thisData->Properties();
        for (std::size_t i = 0; i < properties.size(); ++i)
            if (properties[i].second == childData) return thisData->RemoveAt(i);
    }
}

JsonRef FindArrayElement(const JsonRef& arrayData, const DJsonMatch& matchElement) {
    if (!arrayData || !arrayData->IsArray() || !matchElement) return nullptr;
    for (const JsonRef& element : arrayData->Elements())
        if (matchElement(element)) return element;
    return nullptr;
}

JsonRef FindObjectArrayElement(const JsonRef& arrayData, std::string_view elementIdKey,
                               const DJsonMatch& matchElementId) {
    if (!matchElementId) return nullptr;
    const std::string key(elementIdKey);
    return FindArrayElement(arrayData, DJsonMatch([&](const JsonRef& element) {
                                if (!element || !element->IsObject()) return false;
                                for (const auto& [k, value] : element->Properties())
                                    if (k == key) return matchElementId(value);
                                return false;
                            }));
}

JsonRef FindObjectArrayElement(const JsonRef& arrayData, std::string_view elementIdKey,
                               std::string_view elementId) {
    return FindObjectArrayElement(arrayData, elementIdKey, DJsonMatch([&](const JsonRef& id) {
                                      return id && id->IsString() && id->GetString() == elementId;
                                  }));
}

JsonRef FindObjectArrayElement(const JsonRef& arrayData, std::string_view elementIdKey,
                               int elementId) {
    if (!arrayData || !arrayData->IsArray()) return nullptr;
    for (const JsonRef& element : arrayData->Elements()) {
        if (!element || !element->IsObject()) continue;
        int id = 0;
        if (TryGetIntChildValue(element, elementIdKey, id, true, true, false) && id == elementId)
            return element;
    }
    return nullptr;
}

}  // namespace Extensions
