// Walking a GIF file's blocks: the screen, the loop count and each frame's place, delay
// and disposal, also from files that are cut short or malformed.
#include "view/gif_structure.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vistelo {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends v as a little-endian 16-bit value; bits above 16 are dropped.
void word(Bytes& b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// method fills the disposal bits of the graphic control block. control false leaves that block
// out, and localTable adds a four-colour local table.
struct GifFrameSpec {
  std::uint32_t x, y, width, height;
  std::uint32_t delay;
  std::uint32_t method;
  bool control = true;
  bool localTable = false;
};

// A GIF with a two-colour global table; each frame's pixel data is a token LZW stream.
Bytes gif(std::uint32_t width, std::uint32_t height, const std::vector<GifFrameSpec>& frames, int loop = -1,
          bool trailer = true) {
  // Signature first, then the logical screen width and height.
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  word(b, width);
  word(b, height);
  b.push_back(0x80);  // a global table of 2 colours
  // Background colour index and pixel aspect, both zero.
  b.push_back(0);
  b.push_back(0);
  // Six bytes: two colours of three bytes each.
  for (int i = 0; i < 6; ++i) b.push_back(static_cast<std::uint8_t>(i * 40));
  // A negative loop leaves out the application block. Otherwise the block carries a 3-byte
  // sub-block holding 1 and the loop count, then a terminator.
  if (loop >= 0) {
    const std::string app = "NETSCAPE2.0";
    b.push_back(0x21);
    b.push_back(0xFF);
    b.push_back(11);
    b.insert(b.end(), app.begin(), app.end());
    b.push_back(3);
    b.push_back(1);
    word(b, static_cast<std::uint32_t>(loop));
    b.push_back(0);
  }
  for (const GifFrameSpec& f : frames) {
    if (f.control) {
      // A 4-byte graphic control block: the disposal method in bits 2 to 4, the delay word, a
      // transparent index and a terminator.
      b.insert(b.end(), {0x21, 0xF9, 4, static_cast<std::uint8_t>((f.method & 7) << 2)});
      word(b, f.delay);
      b.push_back(0);
      b.push_back(0);
    }
    // Image descriptor: position and size words, then flags. 0x81 sets a local table with size
    // field 1, which gives 2^(1+1) = 4 colours and so the 12 bytes below.
    b.push_back(0x2C);
    word(b, f.x);
    word(b, f.y);
    word(b, f.width);
    word(b, f.height);
    b.push_back(f.localTable ? 0x81 : 0);
    if (f.localTable)
      for (int i = 0; i < 12; ++i) b.push_back(0x11);
    // Minimum code size 2, one 2-byte data sub-block, then the zero terminator.
    b.insert(b.end(), {2, 2, 0x4C, 0x01, 0});
  }
  // Without the trailer the file ends after the last frame, as if cut short.
  if (trailer) b.push_back(0x3B);
  return b;
}

// Methods 1, 2 and 3 read as kKeep, kBackground and kPrevious. The fourth frame has no control
// block, so it reads with delay 0 and kKeep. The second frame's local table leaves its rectangle
// intact.
TEST(GifStructureTest, ScreenLoopAndFrames) {
  const Bytes file = gif(40, 30,
                         {{0, 0, 40, 30, 10, 1}, {5, 6, 7, 8, 0, 2, true, true}, {1, 2, 3, 4, 25, 3}, {0, 0, 1, 1, 7, 0, false}},
                         0);
  GifFacts facts;
  ASSERT_TRUE(readGifStructure(file.data(), file.size(), facts));
  EXPECT_EQ(facts.screen.width, 40);
  EXPECT_EQ(facts.screen.height, 30);
  EXPECT_TRUE(facts.hasLoopCount);
  EXPECT_EQ(facts.loopCount, 0u);
  EXPECT_TRUE(facts.complete);
  ASSERT_EQ(facts.frames.size(), 4u);
  EXPECT_EQ(facts.frames[1].rect.x, 5);
  EXPECT_EQ(facts.frames[1].rect.y, 6);
  EXPECT_EQ(facts.frames[1].rect.width, 7);
  EXPECT_EQ(facts.frames[1].rect.height, 8);
  const std::uint32_t delays[] = {10, 0, 25, 0};
  const Disposal disposals[] = {Disposal::kKeep, Disposal::kBackground, Disposal::kPrevious, Disposal::kKeep};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(facts.frames[i].delayHundredths, delays[i]) << i;
    EXPECT_EQ(facts.frames[i].disposal, disposals[i]) << i;
  }
}

// The same facts is read twice: the second read reports a loop count although the first reported
// none.
TEST(GifStructureTest, LoopCountAndItsAbsence) {
  GifFacts facts;
  const Bytes once = gif(2, 2, {{0, 0, 2, 2, 5, 0}, {0, 0, 2, 2, 5, 0}});
  ASSERT_TRUE(readGifStructure(once.data(), once.size(), facts));
  EXPECT_FALSE(facts.hasLoopCount);
  const Bytes thrice = gif(2, 2, {{0, 0, 2, 2, 5, 0}}, 2);
  ASSERT_TRUE(readGifStructure(thrice.data(), thrice.size(), facts));
  EXPECT_TRUE(facts.hasLoopCount);
  EXPECT_EQ(facts.loopCount, 2u);
}

// A prefix reads only from 13 bytes on, the 6-byte signature plus the 7-byte screen descriptor. No
// prefix is complete because the trailer is the last byte, and the frame count only grows,
// reaching 3 one byte before the end.
TEST(GifStructureTest, EveryCutOfTheFileGivesTheFramesBeforeIt) {
  const Bytes file = gif(4, 4, {{0, 0, 4, 4, 5, 0}, {1, 1, 2, 2, 5, 2}, {0, 0, 1, 1, 5, 3}}, 0);
  GifFacts whole;
  ASSERT_TRUE(readGifStructure(file.data(), file.size(), whole));
  std::size_t previous = 0;
  for (std::size_t size = 0; size < file.size(); ++size) {
    GifFacts facts;
    const bool read = readGifStructure(file.data(), size, facts);
    EXPECT_EQ(read, size >= 13) << size;
    EXPECT_FALSE(facts.complete) << size;
    EXPECT_GE(facts.frames.size(), previous) << size;
    EXPECT_LE(facts.frames.size(), whole.frames.size()) << size;
    previous = facts.frames.size();
  }
  EXPECT_EQ(previous, 3u);  // all frames end before the trailer
}

// A file with a screen but no frames still reads; a PNG signature and a null buffer do not.
TEST(GifStructureTest, NoFramesAndNoGif) {
  GifFacts facts;
  const Bytes empty = gif(10, 10, {}, 0);
  ASSERT_TRUE(readGifStructure(empty.data(), empty.size(), facts));
  EXPECT_TRUE(facts.frames.empty());
  const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(readGifStructure(png.data(), png.size(), facts));
  EXPECT_FALSE(readGifStructure(nullptr, 0, facts));
}

TEST(GifStructureTest, MalformedBlocksEndTheWalkWithoutReadingPastTheData) {
  // A graphic control block claiming more bytes than are left, an unknown introducer.
  Bytes file = gif(4, 4, {{0, 0, 4, 4, 5, 0}}, -1, false);
  Bytes longControl = file;
  // The length byte 200 runs past the end of the data.
  longControl.insert(longControl.end(), {0x21, 0xF9, 200, 0, 0});
  Bytes stray = file;
  // 0x99 is not a block introducer, so the 0x2C after it adds no frame.
  stray.insert(stray.end(), {0x99, 0x2C, 0, 0});
  for (const Bytes* b : {&longControl, &stray}) {
    GifFacts facts;
    // Both files still read, keep the one frame before the bad block and stay incomplete.
    ASSERT_TRUE(readGifStructure(b->data(), b->size(), facts));
    EXPECT_EQ(facts.frames.size(), 1u);
    EXPECT_FALSE(facts.complete);
  }
}

// 65535 is the largest 16-bit screen side; all ten thousand frames must be kept and the file must
// still read as complete.
TEST(GifStructureTest, HugeScreenAndTenThousandFrames) {
  std::vector<GifFrameSpec> frames(10000, GifFrameSpec{0, 0, 1, 1, 1, 2});
  const Bytes file = gif(65535, 65535, frames, 0);
  GifFacts facts;
  ASSERT_TRUE(readGifStructure(file.data(), file.size(), facts));
  EXPECT_EQ(facts.screen.width, 65535);
  EXPECT_EQ(facts.screen.height, 65535);
  EXPECT_EQ(facts.frames.size(), 10000u);
  EXPECT_TRUE(facts.complete);
}

}  // namespace
}  // namespace vistelo
