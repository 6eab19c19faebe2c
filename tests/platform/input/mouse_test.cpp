// The mouse driver's functions: reset, the show/hide counter, ranges and the
// software reset.
#include <gtest/gtest.h>

#include "platform/screen/host.h"
#include "platform/input/input.h"
#include "platform/input/mouse.h"

namespace {

MouseRegs Call(uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
  MouseRegs regs;
  regs.AX = function;
  regs.CX = cx;
  regs.DX = dx;
  MouseInterrupt(regs);
  return regs;
}

class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(AdapterKind::Vga); }
  static void Start(AdapterKind adapter) {
    std::string error;
    // A script that never ends: the mouse exists and reads go on.
    ASSERT_TRUE(StartHeadlessForTests(adapter, "wait 1000000000\n", error)) << error;
  }
};

TEST_F(MouseDriverTest, ResetReportsAMouseWithTwoButtons) {
  const MouseRegs regs = Call(0);
  EXPECT_EQ(regs.AX, 0xFFFF);
  EXPECT_EQ(regs.BX, 2);
}

TEST(MouseDriver, HeadlessWithoutAScriptHasNoMouse) {
  HostSettings settings;
  settings.Video = VideoKind::Headless;
  settings.SoundOn = false;
  std::string error;
  ASSERT_TRUE(SetUpHost(settings, nullptr, error));
  EXPECT_EQ(Call(0).AX, 0);
}

TEST_F(MouseDriverTest, VisibilityIsACounterNeverAboveVisible) {
  // 1 show, 2 hide; the pointer starts hidden after a reset.
  const struct {
    std::vector<uint16_t> calls;
    bool visible;
  } cases[] = {
      {{}, false},
      {{1}, true},
      {{1, 1, 1}, true},
      {{1, 1, 2}, false},  // shows past visible are not counted
      {{1, 2, 2, 1}, false},
      {{1, 2, 2, 1, 1}, true},
      {{2, 2, 1, 1}, false},
      {{2, 2, 1, 1, 1}, true},
  };
  for (const auto& c : cases) {
    Call(0);
    for (uint16_t function : c.calls) Call(function);
    std::string calls;
    for (uint16_t function : c.calls) calls += std::to_string(function) + " ";
    EXPECT_EQ(PointerVisible(), c.visible) << "after " << calls;
  }
}

TEST_F(MouseDriverTest, PositionsStayInsideTheRanges) {
  Call(0x21);
  Call(4, 320, 240);
  Call(8, 1, 479);
  Call(7, 1, 639);
  MouseMovedTo(0, 0);
  MouseRegs regs = Call(3);
  EXPECT_EQ(regs.CX, 1);
  EXPECT_EQ(regs.DX, 1);
  // Setting a range moves a pointer outside it inside; the ends may come in
  // either order.
  Call(7, 300, 100);
  Call(8, 50, 60);
  regs = Call(3);
  EXPECT_EQ(regs.CX, 100);
  EXPECT_EQ(regs.DX, 50);
  Call(4, 900, 900);
  regs = Call(3);
  EXPECT_EQ(regs.CX, 300);
  EXPECT_EQ(regs.DX, 60);
  EXPECT_EQ(PointerScreenX(), 300);
  EXPECT_EQ(PointerScreenY(), 60);
}

TEST_F(MouseDriverTest, SoftwareResetHidesCentresAndOpensTheRanges) {
  Start(AdapterKind::Ega);
  Call(1);
  Call(7, 10, 20);
  Call(8, 10, 20);
  const MouseRegs reset = Call(0x21);
  EXPECT_EQ(reset.AX, 0xFFFF);
  EXPECT_FALSE(PointerVisible());
  MouseRegs regs = Call(3);
  EXPECT_EQ(regs.CX, 320);
  EXPECT_EQ(regs.DX, 175);
  MouseMovedTo(5000, 5000);
  regs = Call(3);
  EXPECT_EQ(regs.CX, 639);
  EXPECT_EQ(regs.DX, 349);
}

TEST_F(MouseDriverTest, ButtonsAreTheLeftAndRightBits) {
  const struct {
    uint16_t buttons;
    uint16_t bx;
  } cases[] = {{0, 0}, {LeftButton, 1}, {RightButton, 2}, {LeftButton | RightButton, 3}, {4, 0}};
  for (const auto& c : cases) {
    SetMouseButtons(c.buttons);
    EXPECT_EQ(Call(3).BX, c.bx) << c.buttons;
  }
}

}  // namespace
