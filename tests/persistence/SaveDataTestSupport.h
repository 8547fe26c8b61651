#pragma once

#include <memory>
#include <optional>
#include <string>

#include "persistence/SaveDataFacade.h"
#include "persistence/SaveDataGroup.h"
#include "platform/io/KeyValueStore.h"
#include "support/EngineFixture.h"

// An engine on a memory-only store; its load-time hooks have made the facade's default
// back-end and the global group.
class SaveDataTest : public EngineTest {
protected:
    using Facade = ZarvikEngine::SaveData::SaveDataFacade;
    using Group = ZarvikEngine::SaveData::SaveDataGroup;
    using Params = ZarvikEngine::SaveData::SaveDataGroup::BackendParams;

    static platform::KeyValueStore& Store() { return platform::KeyValueStore::Device(); }

    // A string entry of the store, or none when the key is missing or holds another kind.
    static std::optional<std::string> StoredText(const std::string& key) {
        if (!Store().HasKey(key)) return std::nullopt;
        const std::string a = Store().GetString(key, "\x01");
        if (a != "\x01") return a;
        const std::string b = Store().GetString(key, "\x02");
        if (b != "\x02") return b;
        return std::nullopt;
    }

    // The engine's shutdown raises app-close, whose save would call handlers that tests
    // bound to their locals: the lock (whoever holds it) turns it away.
    void TearDown() override {
        static const int s_teardownAccessor = 0;
        Facade::RequestExclusiveAccess(&s_teardownAccessor);
        EngineTest::TearDown();
    }

    static Group& Global() { return Facade::_pGlobalData(); }

    // A fresh engine and fresh statics, as at the start of a test.
    void Restart() {
        engine_.reset();
        StaticResets::ResetAll();
        StartEngine();
    }
};
