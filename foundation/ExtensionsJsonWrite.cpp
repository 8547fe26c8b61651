#include "foundation/ExtensionsJsonWrite.h"

#include <memory>
#include <stdexcept>

#include "foundation/StaticResets.h"
#include "platform/core/Debug.h"

namespace Extensions {

using platform::JsonRef;
using platform::JsonType;
using platform::JsonWriter;

namespace {

struct StaticWriter {
    std::unique_ptr<JsonWriter> writer;  // set while a text is being built
    bool isBeginObject = false;
};

StaticWriter& S() {
    return ResettableStatic<StaticWriter>();
}

template <typename Element, typename Values>
void WriteElements(JsonWriter& writer, std::string_view propertyName, const Values& values) {
    writer.WritePropertyName(propertyName);
    writer.WriteArrayStart();
    for (const auto& value : values) writer.Write(Element(value));
    writer.WriteArrayEnd();
}

}  // namespace

JsonWriter* BeginJson(bool isBeginObject, bool isWantValidate) {
    StaticWriter& s = S();
    if (s.writer) {
        platform::Debug::LogError("BeginJson: need to EndJson() first!");
        return nullptr;
    }
    s.writer = std::make_unique<JsonWriter>();
    s.writer->Validate(isWantValidate);
    s.isBeginObject = isBeginObject;
    if (isBeginObject) s.writer->WriteObjectStart();
    return s.writer.get();
}

std::optional<std::string> EndJson() {
    StaticWriter& s = S();
    if (!s.writer) {
        platform::Debug::LogError("EndJson: need to BeginJson() first!");
        return std::nullopt;
    }
    // Taken first, so a refused end still leaves the writer idle.
    std::unique_ptr<JsonWriter> writer = std::move(s.writer);
    if (s.isBeginObject) writer->WriteObjectEnd();
    return writer->ToString();
}

void WriteValue(JsonWriter& writer, std::string_view propertyName, bool value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
void WriteValue(JsonWriter& writer, std::string_view propertyName, double value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
void WriteValue(JsonWriter& writer, std::string_view propertyName, int value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
void WriteValue(JsonWriter& writer, std::string_view propertyName, std::int64_t value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
void WriteValue(JsonWriter& writer, std::string_view propertyName, std::uint64_t value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}
void WriteValue(JsonWriter& writer, std::string_view propertyName, std::string_view value) {
    writer.WritePropertyName(propertyName);
    writer.Write(value);
}

void WriteValue(JsonWriter& writer, std::string_view propertyName, const platform::Boxed& value) {
    if (value.isNone()) throw std::invalid_argument("value is null");
    if (const bool* b = value.As<bool>()) return WriteValue(writer, propertyName, *b);
    if (const double* d = value.As<double>()) return WriteValue(writer, propertyName, *d);
    if (const int* i = value.As<int>()) return WriteValue(writer, propertyName, *i);
    if (const std::int64_t* l = value.As<std::int64_t>())
        return WriteValue(writer, propertyName, *l);
    if (const std::uint64_t* u = value.As<std::uint64_t>())
        return WriteValue(writer, propertyName, *u);
    WriteValue(writer, propertyName, std::string_view(value.ToString()));
}

void WriteArray(JsonWriter& writer, std::string_view propertyName,
                const platform::Array<int>& values) {
    WriteElements<int>(writer, propertyName, values);
}
void WriteArray(JsonWriter& writer, std::string_view propertyName,
                const platform::Array<std::string>& values) {
    WriteElements<std::string>(writer, propertyName, values);
}
void WriteArray(JsonWriter& writer, std::string_view propertyName,
                const platform::Array<bool>& values) {
    WriteElements<bool>(writer, propertyName, values);
}
void WriteList(JsonWriter& writer, std::string_view propertyName, const std::vector<int>& values) {
    WriteElements<int>(writer, propertyName, values);
}
void WriteList(JsonWriter& writer, std::string_view propertyName, const std::vector<bool>& values) {
    WriteElements<bool>(writer, propertyName, values);
}

bool WriteJsonData(JsonWriter& writer, const JsonRef& jd,
                   const DJsonWriteErrorHandler& errorHandler) {
    const auto report = [&](const std::string& message) {
        return errorHandler ? errorHandler(jd, message) : false;
    };
    if (!jd) return report("Null JsonData");
    switch (jd->GetJsonType()) {
        case JsonType::Object:
            writer.WriteObjectStart();
            for (const auto& [key, value] : jd->Properties()) {
                if (!value) return report("Null or invalid object value");
                writer.WritePropertyName(key);
                if (!WriteJsonData(writer, value, errorHandler)) return false;
            }
            writer.WriteObjectEnd();
            return true;
        case JsonType::Array:
            writer.WriteArrayStart();
            for (const JsonRef& element : jd->Elements()) {
                if (!element) return report("Null array element");
                if (!WriteJsonData(writer, element, errorHandler)) return false;
            }
            writer.WriteArrayEnd();
            return true;
        case JsonType::String:
            writer.Write(std::string_view(jd->GetString()));
            return true;
        case JsonType::Int:
            writer.Write(jd->GetInt());
            return true;
        case JsonType::Long:
            writer.Write(jd->GetLong());
            return true;
        case JsonType::Double:
            writer.Write(jd->GetDouble());
            return true;
        case JsonType::Boolean:
            writer.Write(jd->GetBoolean());
            return true;
        case JsonType::None:
            break;
    }
    return report("Invalid JsonData");
}

std::string SafeToJson(const JsonRef& jd, const DJsonMessage& errorHandler) {
    const auto report = [&](const std::string& message) {
        if (errorHandler) errorHandler(message);
    };
    if (!jd) return std::string();
    JsonWriter* writer = BeginJson(false, false);
    if (!writer) {
        report("Cannot write json");
        return std::string();
    }
    bool written = false;
    try {
        written = WriteJsonData(*writer, jd,
                                DJsonWriteErrorHandler([&](const JsonRef&, const std::string& m) {
                                    report(m);
                                    return false;
                                }));
    } catch (...) {
        EndJson();
        throw;
    }
    if (written) return EndJson().value_or(std::string());
    EndJson();
    report("Failed to write json");
    return std::string();
}

}  // namespace Extensions
