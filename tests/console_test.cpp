#include "platform/console.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/program_end.h"
#include "tests/support/fake_backend.h"

namespace {

using platform::Console;

std::string Row(int row) {
    return platform::RowText(Console(), row);
}

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { zebtest::InstallFakeBackend(); }
    void TearDown() override { platform::InstallBackend(nullptr); }
};

TEST_F(ConsoleTest, WritesUseTheCurrentColoursAndMoveTheCursor) {
    SetTextBackground(1);
    SetTextColor(14);
    WriteText("Hallo");
    SetTextColor(143);
    WriteLine("!");
    EXPECT_EQ(Console().at(0, 0).ch, 'H');
    EXPECT_EQ(Console().at(0, 0).attribute, 14 + 16 * 1);
    EXPECT_EQ(Console().at(5, 0).attribute, 0x80 | 15 | 16);  // blinking white on blue
    EXPECT_EQ(Console().cursorColumn, 0);
    EXPECT_EQ(Console().cursorRow, 1);
}

TEST_F(ConsoleTest, ClearScreenFillsWithTheCurrentColoursAndHomesTheCursor) {
    WriteText("xyz");
    SetTextColor(2);
    SetTextBackground(4);
    ClearScreen();
    for (const platform::Cell& cell : Console().cells) {
        ASSERT_EQ(cell.ch, ' ');
        ASSERT_EQ(cell.attribute, 2 + 16 * 4);
    }
    EXPECT_EQ(Console().cursorColumn, 0);
    EXPECT_EQ(Console().cursorRow, 0);
}

TEST_F(ConsoleTest, UmlautsAndBoxCharactersOccupyOneCellEach) {
    WriteText("äß║");
    EXPECT_EQ(Console().at(0, 0).ch, 0x84);
    EXPECT_EQ(Console().at(1, 0).ch, 0xE1);
    EXPECT_EQ(Console().at(2, 0).ch, 0xBA);
    EXPECT_EQ(Console().cursorColumn, 3);
}

TEST_F(ConsoleTest, TheEightiethColumnWrapsAndTheLastRowScrolls) {
    platform::WriteConverted(std::string(80, 'a'));
    EXPECT_EQ(Console().cursorRow, 1);
    EXPECT_EQ(Console().cursorColumn, 0);

    ClearScreen();
    for (int row = 1; row <= 25; ++row) {
        platform::WriteConverted("Zeile " + std::to_string(row));
        WriteLine();
    }
    // 25 line ends from row 1: everything moved up one row, the cursor on a fresh last row.
    EXPECT_EQ(Row(0), "Zeile 2");
    EXPECT_EQ(Row(23), "Zeile 25");
    EXPECT_EQ(Row(24), "");
    EXPECT_EQ(Console().cursorRow, 24);
}

TEST_F(ConsoleTest, ReadLineEchoesAndEditsWithBackspace) {
    struct Case {
        const char* keys;
        std::string returned;
        std::string echoed;
    };
    const Case cases[] = {
        {"\r", "", ""},
        {"hallo\r", "hallo", "hallo"},
        {"ab\bc\r", "ac", "ac"},
        {"\b\bx\r", "x", "x"},  // Backspace on an empty line does nothing
        {"a\x1b"
         "b\r",
         "ab", "ab"},             // control keys are neither echoed nor kept
        {"\x84\r", "\x84", "ä"},  // a CP437 umlaut
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        zebtest::InstallFakeBackend(c.keys);
        WriteText(">");
        EXPECT_EQ(ReadLine(), c.returned);
        EXPECT_EQ(Row(0), ">" + c.echoed);
        EXPECT_EQ(Console().cursorRow, 1) << "Enter ends the line";
    }
}

TEST_F(ConsoleTest, ReadLineDropsExtendedKeysWhole) {
    zebtest::InstallFakeBackend(
        std::string("a\0\x48"
                    "b\r",
                    5));
    EXPECT_EQ(ReadLine(), "ab");
}

TEST_F(ConsoleTest, BackspaceCrossesAWrappedLine) {
    zebtest::InstallFakeBackend(std::string(80, 'x') + "\b\b\r");
    EXPECT_EQ(ReadLine(), std::string(78, 'x'));
    EXPECT_EQ(Console().at(79, 0).ch, ' ');
    EXPECT_EQ(Console().at(78, 0).ch, ' ');
    EXPECT_EQ(Console().at(77, 0).ch, 'x');
}

TEST(KeyQueue, KeepsOrderAndStaysBounded) {
    platform::KeyQueue queue;
    for (int i = 0; i < 1000; ++i) queue.Push(static_cast<uint8_t>(i));
    EXPECT_EQ(queue.Size(), platform::KeyQueue::kCapacity);
    for (std::size_t i = 0; i < platform::KeyQueue::kCapacity; ++i)
        ASSERT_EQ(queue.Pop(), static_cast<uint8_t>(i));
    EXPECT_TRUE(queue.Empty());
}

TEST(KeyQueue, PopOnAnEmptyQueueGivesZeroAndLeavesItWorking) {
    platform::KeyQueue queue;
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Size(), 0u);
    queue.Push('a');
    queue.Push('b');
    EXPECT_EQ(queue.Pop(), 'a');
    EXPECT_EQ(queue.Pop(), 'b');
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_TRUE(queue.Empty());
    EXPECT_TRUE(queue.Push('c'));
    EXPECT_EQ(queue.Size(), 1u);
    EXPECT_EQ(queue.Pop(), 'c');
}

TEST(KeyQueue, AnExtendedKeyIsQueuedWholeOrNotAtAll) {
    platform::KeyQueue queue;
    for (std::size_t i = 0; i + 1 < platform::KeyQueue::kCapacity; ++i) queue.Push('x');
    EXPECT_FALSE(queue.PushExtended(platform::scan::kUp));  // one slot left: no half key
    EXPECT_EQ(queue.Size(), platform::KeyQueue::kCapacity - 1);
    queue.Pop();
    EXPECT_TRUE(queue.PushExtended(platform::scan::kUp));
}

TEST_F(ConsoleTest, AnExtendedKeySatisfiesTwoReadsAndStaysAvailableUntilRead) {
    zebtest::InstallFakeBackend();
    platform::Keys().PushExtended(platform::scan::kDown);
    platform::Keys().Push('x');
    EXPECT_TRUE(KeyAvailable());
    EXPECT_TRUE(KeyAvailable()) << "polling removes nothing";
    EXPECT_EQ(WaitKey(), 0);
    EXPECT_TRUE(KeyAvailable());
    EXPECT_EQ(WaitKey(), 80);
    EXPECT_EQ(WaitKey(), 'x');
    EXPECT_FALSE(KeyAvailable());
}

TEST_F(ConsoleTest, DelayWaitsOnTheBackendAndLeavesKeysQueued) {
    zebtest::FakeBackend& backend = zebtest::InstallFakeBackend();
    platform::Keys().Push('k');
    Delay(3000);
    EXPECT_EQ(backend.delays, std::vector<uint16_t>{3000});
    EXPECT_EQ(WaitKey(), 'k');
}

}  // namespace
