/*
 * Follows log messages from the engine's log event into a text file and compares the file byte by
 * byte. Messages are buffered and reach the file at the end of a frame, or at once after an
 * exception or when a pause ends. Closing the file adds one last line that names the cause, and
 * later messages are ignored.
 */
#include "foundation/DebugLogSerializer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using platform::Debug;
using platform::LogType;

class DebugLogSerializerTest : public EngineTest {
protected:
    std::string FileBytes() const {
        // Binary mode keeps the \r\n endings as they are, so the comparison is exact on every
        // platform.
        std::ifstream in(dir_ / "data" / "EngineLog.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    DebugLogSerializer* Make() {
        return platform::GameObject::Create("Log")->AddComponent<DebugLogSerializer>();
    }
    // Invokes the log event directly, which lets a test choose the trace text and the type.
    static void Raise(const std::string& message, const std::string& trace,
                      LogType type = LogType::Log) {
        Debug::logMessageReceived().Invoke(message, trace, type);
    }
};

TEST_F(DebugLogSerializerTest, EachMessageIsWrittenWithTheSecondLineOfItsTrace) {
    DebugLogSerializer* made = Make();
    EXPECT_TRUE(made->_pIsOpen());
    const std::string path = (dir_ / "data").string() + "/EngineLog.txt";
    EXPECT_EQ(DebugLogSerializer::_sLogFilePath(), path);
    EXPECT_TRUE(log_.Contains("[DebugLogSerializer] Log file path: " + path));
    EXPECT_EQ(FileBytes(), "");  // the path line came before the file

    Raise("msg", "line1\nline2\nline3");
    // The second line of this trace is empty, so it is left out together with its line break, just
    // as for a message with no trace.
    Raise("one line", "x\n");
    Raise("no trace", "");
    EXPECT_EQ(FileBytes(), "");  // flushed once per frame
    Frames(1);
    EXPECT_EQ(FileBytes(), "msg\r\nline2\r\n\r\none line\r\n\r\nno trace\r\n\r\n");
}

TEST_F(DebugLogSerializerTest, ExceptionsAndRegainedFocusFlushAtOnce) {
    Make();
    Frames(1);
    Raise("boom", "a\nat Foo()", LogType::Exception);
    // Read without running another frame, so the text can be there only if the exception itself
    // caused the flush.
    EXPECT_EQ(FileBytes(),
              "boom\r\nat Foo()\r\n\r\nException detected! Flushing log file!\r\n\r\n");
    engine_->Pause(true);
    engine_->Pause(false);
    EXPECT_EQ(FileBytes(),
              "boom\r\nat Foo()\r\n\r\nException detected! Flushing log file!\r\n\r\n"
              "Application was paused!\r\n\r\n");
}

TEST_F(DebugLogSerializerTest, TheClosingLineIsWrittenOnceAndNothingAfterIt) {
    DebugLogSerializer* serializer = Make();
    Raise("before", "");
    // Destroy takes effect during the next frame, which is why a frame runs before the late
    // message. Shutdown then must not add a second closing line.
    platform::Object::Destroy(serializer);
    Frames(1);
    Raise("after", "");
    engine_->Shutdown();
    EXPECT_EQ(FileBytes(), "before\r\n\r\nExternal Message Handler destroyed [OnRemoved]\r\n\r\n");
}

TEST_F(DebugLogSerializerTest, QuittingClosesTheFile) {
    Make();
    // No frame runs after this message, so closing the file has to write out what is still
    // buffered.
    Raise("bye", "");
    engine_->Shutdown();
    Raise("late", "");
    EXPECT_EQ(FileBytes(), "bye\r\n\r\nExternal Message Handler destroyed [OnAppQuit]\r\n\r\n");
}

}  // namespace
