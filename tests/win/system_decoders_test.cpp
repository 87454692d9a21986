// Pictures through the system's imaging component under Wine: the decoders it lists, a
// TGA and a DDS (types the imaging library does not open) decoded upright with their
// colours, and the frames of an animated GIF, composed and timed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/thumbnail_maker.h"
#include "config/file_io_win.h"
#include "exhibit/system_formats.h"
#include "temp_folder.h"
#include "test_pictures.h"
#include "view/animation_streamer.h"
#include "view/imaging_library.h"
#include "view/picture_preparation.h"
#include "view/wic_codecs.h"

namespace {

using test_pictures::Pixels;

// Opaque colours as 0xAARRGGBB, the form test_pictures::Pixels takes; quadrants() lays them out
// top left, top right, bottom left and bottom right in every picture below.
constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Given as the second argument to preparePicture and makeThumbnail; it returns false each time it
// is called.
const std::function<bool()> kNeverStop = [] { return false; };

// Every job gets id 1, a 1024 x 768 aspectArea and the same view modes; only the path, the client
// size and animate change from test to test, so a result that differs comes from those three.
vistelo::PrepareJob jobFor(const std::wstring& path, vistelo::Size32 client, bool animate = true) {
  vistelo::PrepareJob job;
  job.id = 1;
  job.path = path;
  job.forShow = true;
  job.rule.view.client = client;
  job.rule.view.modes = {true, true, false};
  job.rule.aspectArea = {1024, 768};
  job.rule.animate = animate;
  return job;
}

// Row-major lookup, widened to size_t before multiplying: at width 8, (3, 2) reads element 2 * 8 +
// 3 = 19.
std::uint32_t pixelAt(const std::uint32_t* pixels, int width, int x, int y) {
  return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x];
}

// Uses the prepared picture's own width as the row length, so it also reads reduced or turned
// pictures correctly.
std::uint32_t at(const PreparedPicture& picture, int x, int y) { return pixelAt(picture.pixels(), picture.width(), x, y); }

class SystemDecodersTest : public ::testing::Test {
 protected:
  // The token startImaging fills is kept for the whole suite and handed back to stopImaging; a
  // failed start fails the suite before any test runs.
  static void SetUpTestSuite() { ASSERT_TRUE(startImaging(token_)); }
  static void TearDownTestSuite() {
    // Decoded pictures are forgotten first, while imaging is still running, and only then is
    // imaging stopped.
    forgetDecodedPictures();
    stopImaging(token_);
  }
  static ULONG_PTR token_;
};

ULONG_PTR SystemDecodersTest::token_ = 0;

TEST_F(SystemDecodersTest, TheSystemListsTargaAndDirectDrawDecoders) {
  const vistelo::SystemExtensions list(listSystemDecoders());
  EXPECT_TRUE(list.contains(L".tga"));
  EXPECT_TRUE(list.contains(L".dds"));
  EXPECT_TRUE(list.contains(L".png"));
  const std::vector<std::wstring> added = vistelo::addedExtensions(list);
  EXPECT_NE(std::find(added.begin(), added.end(), L".tga"), added.end());
  EXPECT_EQ(std::find(added.begin(), added.end(), L".png"), added.end());
}

// name becomes the test's suffix, file is the name written in the temporary folder, and make turns
// the quadrant pixels into that file's bytes.
struct Fixture {
  const char* name;
  const wchar_t* file;
  vistelo::Bytes (*make)(const Pixels&);
};

class SystemPictureTest : public SystemDecodersTest, public ::testing::WithParamInterface<Fixture> {};

// Checked for each fixture: the decoded size stays 8 x 6 whatever the client, and the four corners
// keep their quadrant colours, which shows that rows are neither flipped nor mirrored.
TEST_P(SystemPictureTest, DecodesUprightWithItsColoursWholeAndReduced) {
  TempFolder folder;
  const std::wstring path = folder.file(GetParam().file);
  ASSERT_TRUE(writeFileSafely(path, GetParam().make(test_pictures::quadrants(8, 6, kRed, kGreen, kBlue, kWhite))));
  struct Size {
    vistelo::Size32 client;
    vistelo::Size32 made;
  };
  // A 100 x 100 client takes the picture whole at 8 x 6; a 4 x 4 client halves it, because 8 is
  // twice 4, and 6 * 0.5 gives 4 x 3, so the aspect ratio is kept.
  for (const Size& size : {Size{{100, 100}, {8, 6}}, Size{{4, 4}, {4, 3}}}) {
    std::unique_ptr<PreparedPicture> picture = preparePicture(jobFor(path, size.client), kNeverStop);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->facts.decoded, (vistelo::Size32{8, 6}));
    ASSERT_EQ(picture->width(), size.made.width);
    ASSERT_EQ(picture->height(), size.made.height);
    EXPECT_EQ(picture->facts.orientation, 1);
    EXPECT_EQ(picture->facts.bitsPerPixel, 32);
    const int right = picture->width() - 1;
    const int bottom = picture->height() - 1;
    EXPECT_EQ(at(*picture, 0, 0), kRed);
    EXPECT_EQ(at(*picture, right, 0), kGreen);
    EXPECT_EQ(at(*picture, 0, bottom), kBlue);
    EXPECT_EQ(at(*picture, right, bottom), kWhite);
  }
}

// The uppercase .TGA checks extensions in either case; the last lambda names each instance after
// its fixture's name.
INSTANTIATE_TEST_SUITE_P(
    Types, SystemPictureTest,
    ::testing::Values(Fixture{"tga_bottom_up", L"shot.tga", [](const Pixels& p) { return test_pictures::tga(8, 6, p, false); }},
                      Fixture{"tga_top_down", L"shot.TGA", [](const Pixels& p) { return test_pictures::tga(8, 6, p, true); }},
                      Fixture{"dds", L"texture.dds", [](const Pixels& p) { return test_pictures::dds(8, 6, p); }},
                      // A type of the seven the imaging library refuses: the system's
                      // decoders are the second try.
                      Fixture{"dds_named_png", L"renamed.png", [](const Pixels& p) { return test_pictures::dds(8, 6, p); }}),
    [](const ::testing::TestParamInfo<Fixture>& p) { return std::string(p.param.name); });

// The orientation a container stores (here the first IFD of a TIFF, in a file named as
// a JPEG XR one, which only the system's decoders take) turns the picture like a JPEG's
// Exif orientation; with Exif Orientation off it is left as stored.
TEST_F(SystemDecodersTest, TurnedByTheOrientationItsContainerStores) {
  TempFolder folder;
  const std::wstring path = folder.file(L"turned.wdp");
  // The TIFF's last argument, 6, becomes its Orientation tag.
  ASSERT_TRUE(writeFileSafely(path, test_pictures::tiff(8, 6, test_pictures::quadrants(8, 6, kRed, kGreen, kBlue, kWhite), 6)));
  struct Case {
    bool exiforient;
    vistelo::Size32 made;
    std::uint32_t corners[4];  // top left, top right, bottom left, bottom right
  };
  // Orientation 6 turns the picture a quarter turn clockwise: 8 x 6 becomes 6 x 8, the old left
  // column (blue below red) becomes the top row, and so on round the corners.
  for (const Case& c : {Case{true, {6, 8}, {kBlue, kRed, kWhite, kGreen}},
                        Case{false, {8, 6}, {kRed, kGreen, kBlue, kWhite}}}) {
    vistelo::PrepareJob job = jobFor(path, {100, 100});
    job.rule.turning.exiforient = c.exiforient;
    // Forgotten before each case, so the second case does not start from what the first one
    // prepared.
    forgetDecodedPictures();
    std::unique_ptr<PreparedPicture> picture = preparePicture(job, kNeverStop);
    ASSERT_NE(picture, nullptr);
    // The stored orientation is reported either way; only the pixels follow the exiforient
    // setting.
    EXPECT_EQ(picture->facts.orientation, 6);
    ASSERT_EQ(picture->width(), c.made.width);
    ASSERT_EQ(picture->height(), c.made.height);
    const int right = picture->width() - 1;
    const int bottom = picture->height() - 1;
    EXPECT_EQ(at(*picture, 0, 0), c.corners[0]) << c.exiforient;
    EXPECT_EQ(at(*picture, right, 0), c.corners[1]) << c.exiforient;
    EXPECT_EQ(at(*picture, 0, bottom), c.corners[2]) << c.exiforient;
    EXPECT_EQ(at(*picture, right, bottom), c.corners[3]) << c.exiforient;
  }
}

TEST_F(SystemDecodersTest, ThumbnailsOfTheTypesTheSystemAdds) {
  TempFolder folder;
  const Pixels pixels = test_pictures::quadrants(40, 20, kRed, kGreen, kBlue, kWhite);
  struct Case {
    const wchar_t* name;
    vistelo::Bytes bytes;
  };
  // renamed.bmp holds DDS bytes under a BMP name, so its thumbnail has to come from the system's
  // decoders.
  for (const Case& c : {Case{L"shot.tga", test_pictures::tga(40, 20, pixels, false)},
                        Case{L"texture.dds", test_pictures::dds(40, 20, pixels)},
                        Case{L"renamed.bmp", test_pictures::dds(40, 20, pixels)}}) {
    const std::wstring path = folder.file(c.name);
    ASSERT_TRUE(writeFileSafely(path, c.bytes));
    ThumbnailRequest request;
    request.id = 1;
    request.key.path = path;
    request.key.cell = 10;
    // A 40 x 20 picture fit into a cell of 10 comes out 10 x 5 = 50 pixels; indices 0, 9, 40 and
    // 49 are the four corners, at row 4 * 10 for the bottom row.
    const vistelo::Thumbnail thumbnail = makeThumbnail(request, kNeverStop);
    ASSERT_EQ(thumbnail.fit.width, 10u);
    ASSERT_EQ(thumbnail.fit.height, 5u);
    ASSERT_EQ(thumbnail.pixels.size(), 50u);
    // Thumbnail pixels are compared with the alpha byte masked off.
    EXPECT_EQ(thumbnail.pixels[0], kRed & 0xFFFFFF);
    EXPECT_EQ(thumbnail.pixels[9], kGreen & 0xFFFFFF);
    EXPECT_EQ(thumbnail.pixels[40], kBlue & 0xFFFFFF);
    EXPECT_EQ(thumbnail.pixels[49], kWhite & 0xFFFFFF);
  }
}

TEST_F(SystemDecodersTest, BrokenAndHugeFilesAreUnloadable) {
  TempFolder folder;
  vistelo::Bytes truncated = test_pictures::tga(64, 64, Pixels(64 * 64, kRed), false);
  // The 18-byte header is kept with 100 pixel bytes of the 64 * 64 * 4 it announces.
  truncated.resize(18 + 100);
  vistelo::Bytes huge = test_pictures::tga(1, 1, Pixels(1, kRed), false);
  // Bytes 12 to 15 of the header hold the width and then the height, two bytes each,
  // little-endian.
  huge[12] = huge[13] = huge[14] = huge[15] = 0xFF;  // 65,535 x 65,535
  vistelo::Bytes hugeDds = test_pictures::dds(1, 1, Pixels(1, kRed));
  // A header of 0 x 0 pixels and nothing after it: the TGA that holds no picture.
  const vistelo::Bytes noPixels = test_pictures::tga(0, 0, Pixels(), false);
  // Bytes 12 to 15 of the DDS hold the height and bytes 16 to 19 the width; i % 4 < 2 sets 12, 13,
  // 16 and 17 to 0xFF and clears 14, 15, 18 and 19, so each side reads 65,535.
  for (int i = 12; i < 20; ++i) hugeDds[static_cast<std::size_t>(i)] = i % 4 < 2 ? 0xFF : 0;
  struct Case {
    const wchar_t* name;
    const vistelo::Bytes* bytes;
  };
  const vistelo::Bytes empty;
  const vistelo::Bytes junk(300, 0x5A);
  for (const Case& c : {Case{L"cut.tga", &truncated}, Case{L"huge.tga", &huge}, Case{L"huge.dds", &hugeDds},
                        Case{L"junk.tga", &junk}, Case{L"none.tga", &noPixels}}) {
    const std::wstring path = folder.file(c.name);
    ASSERT_TRUE(writeFileSafely(path, *c.bytes));
    const DWORD began = GetTickCount();
    std::unique_ptr<PreparedPicture> picture = preparePicture(jobFor(path, {100, 100}), kNeverStop);
    // A cut file may give what it holds; nothing may take long or give a giant.
    if (picture != nullptr) {
      // Any picture given back must fit the 100 x 100 client, counted in 64-bit arithmetic so the
      // product cannot overflow.
      EXPECT_LE(static_cast<std::int64_t>(picture->width()) * picture->height(), 100 * 100);
    }
    EXPECT_LT(GetTickCount() - began, 5000u);
  }
}

// Three frames on a 4 x 4 screen: red all over for 100 ms; then green over the top-left
// quarter for 200 ms, put back as it was afterwards; then blue over the bottom-right
// quarter with one transparent pixel, for 50 ms, cleared afterwards.
vistelo::Bytes threeFrames(int loop = 0) {
  using test_pictures::GifFrame;
  // Each GifFrame is x, y, width, height, palette indices, delay in hundredths, disposal and an
  // optional transparent index; here disposal 1 leaves the frame in place, 3 restores what was
  // there before and 2 clears, and index 3 (white) is the transparent one.
  return test_pictures::gif(4, 4, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF},
                            {GifFrame{0, 0, 4, 4, std::vector<std::uint8_t>(16, 0), 10, 1},
                             GifFrame{0, 0, 2, 2, {1, 1, 1, 1}, 20, 3},
                             GifFrame{2, 2, 2, 2, {2, 3, 2, 2}, 5, 2, 3}},
                            loop);
}

// The composed frames, as the view gets them.
const std::uint32_t kFrames[3][4][4] = {
    {{kRed, kRed, kRed, kRed}, {kRed, kRed, kRed, kRed}, {kRed, kRed, kRed, kRed}, {kRed, kRed, kRed, kRed}},
    {{kGreen, kGreen, kRed, kRed}, {kGreen, kGreen, kRed, kRed}, {kRed, kRed, kRed, kRed}, {kRed, kRed, kRed, kRed}},
    {{kRed, kRed, kRed, kRed}, {kRed, kRed, kRed, kRed}, {kRed, kRed, kBlue, kRed}, {kRed, kRed, kBlue, kBlue}},
};

// Compares all 16 pixels of a 4 x 4 frame with kFrames and reports the frame and position of any
// mismatch.
void expectFrame(const std::uint32_t* pixels, int frame) {
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(pixels, 4, x, y), kFrames[frame][y][x]) << "frame " << frame << " at " << x << "," << y;
}

TEST_F(SystemDecodersTest, AnimatedGifFramesComposedAtTheirTimes) {
  TempFolder folder;
  const std::wstring path = folder.file(L"moving.gif");
  ASSERT_TRUE(writeFileSafely(path, threeFrames()));
  std::unique_ptr<PreparedPicture> picture = preparePicture(jobFor(path, {100, 100}), kNeverStop);
  ASSERT_NE(picture, nullptr);
  ASSERT_NE(picture->animation, nullptr);
  const vistelo::AnimationFrames& frames = *picture->animation;
  EXPECT_EQ(picture->facts.frameCount, 3u);
  ASSERT_EQ(frames.frameCount(), 3u);
  ASSERT_TRUE(frames.allKept());
  EXPECT_EQ(frames.size(), (vistelo::Size32{4, 4}));
  // The picture's still pixels are the first composed frame.
  expectFrame(picture->pixels(), 0);
  for (int i = 0; i < 3; ++i) expectFrame(frames.kept(static_cast<std::uint32_t>(i)), i);
  for (std::uint32_t i = 0; i < 3; ++i) EXPECT_FALSE(frames.translucent(i)) << i;
  EXPECT_FALSE(picture->facts.translucent);
  // 100, 200 and 50 ms, for ever.
  const vistelo::AnimationTimeline& timeline = frames.timeline();
  EXPECT_EQ(timeline.plays(), 0u);
  // One round lasts 100 + 200 + 50 = 350 ms; 10 * 350 + 120 is 120 ms into the eleventh round,
  // within the second frame's 100 to 299, so it gives frame 1.
  const std::uint64_t moments[] = {0, 99, 100, 299, 300, 349, 350, 10 * 350 + 120};
  const std::uint32_t due[] = {0, 0, 1, 1, 2, 2, 0, 1};
  for (std::size_t i = 0; i < std::size(moments); ++i) EXPECT_EQ(timeline.at(moments[i]).frame, due[i]) << moments[i];
}

TEST_F(SystemDecodersTest, AnimateOffPreparesTheFirstFrameStillAndCountsTheFrames) {
  TempFolder folder;
  const std::wstring path = folder.file(L"moving.gif");
  ASSERT_TRUE(writeFileSafely(path, threeFrames()));
  // With animate false the frames are still counted, but no animation is attached.
  std::unique_ptr<PreparedPicture> picture = preparePicture(jobFor(path, {100, 100}, false), kNeverStop);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->animation, nullptr);
  EXPECT_EQ(picture->facts.frameCount, 3u);
  EXPECT_EQ(at(*picture, 0, 0) & 0xFFFFFF, kRed & 0xFFFFFF);
}

TEST_F(SystemDecodersTest, FramesNotKeptAreMadeAgainInOrderAsTheyPlay) {
  TempFolder folder;
  const std::wstring path = folder.file(L"moving.gif");
  const vistelo::Bytes bytes = threeFrames();
  auto source = std::make_shared<vistelo::AnimationSource>();
  source->bytes = std::make_shared<const std::vector<std::uint8_t>>(bytes.begin(), bytes.end());
  source->beforeTurn = {4, 4};
  // Frames 1 and 2 come from the thread; plays 0, 1 and then 5 (a jump ahead).
  AnimationStreamer streamer(nullptr, source, 3, 1, {4, 4});
  ASSERT_TRUE(streamer.started());
  for (const std::uint64_t sequence : {1, 2, 4, 5, 16, 17, 1}) {
    vistelo::PixelBuffer frame;
    const DWORD began = GetTickCount();
    bool translucent = true;
    while (!streamer.take(sequence, frame, translucent) && GetTickCount() - began < 5000) Sleep(5);
    ASSERT_EQ(frame.size(), 16u) << sequence;
    expectFrame(frame.data(), static_cast<int>(sequence % 3));
    // The transparent pixel of the third frame shows the first frame's red: each
    // frame covers the screen.
    EXPECT_FALSE(translucent) << sequence;
  }
  EXPECT_TRUE(streamer.stop(5000));
  // One let go without a wait (its picture stepped away from) is still awaited at the end.
  {
    AnimationStreamer letGo(nullptr, source, 3, 1, {4, 4});
    ASSERT_TRUE(letGo.started());
  }
  EXPECT_TRUE(waitForFrameThreads(5000));
}

TEST_F(SystemDecodersTest, BrokenAndHugeGifsNeitherCrashNorHang) {
  TempFolder folder;
  using test_pictures::GifFrame;
  vistelo::Bytes cut = threeFrames();
  // Cutting 12 bytes removes the end of the last frame and the trailer.
  cut.resize(cut.size() - 12);
  const vistelo::Bytes noFrames = test_pictures::gif(4, 4, {0xFF0000}, {});
  // A 65,535 x 65,535 screen with two small frames.
  const vistelo::Bytes hugeScreen = test_pictures::gif(
      65535, 65535, {0xFF0000, 0x00FF00}, {GifFrame{0, 0, 2, 1, {0, 1}, 10, 1}, GifFrame{0, 0, 2, 1, {1, 0}, 10, 1}});
  // Ten thousand frames of one pixel each.
  std::vector<GifFrame> many(10000, GifFrame{0, 0, 1, 1, {1}, 0, 2});
  // The first frame is red and the other 9,999 are green, each with a delay of 0 and disposal 2.
  many[0].indices = {0};
  const vistelo::Bytes tenThousand = test_pictures::gif(1, 1, {0xFF0000, 0x00FF00}, many);
  struct Case {
    const wchar_t* name;
    const vistelo::Bytes* bytes;
  };
  for (const Case& c : {Case{L"cut.gif", &cut}, Case{L"none.gif", &noFrames}, Case{L"huge.gif", &hugeScreen},
                        Case{L"many.gif", &tenThousand}}) {
    const std::wstring path = folder.file(c.name);
    ASSERT_TRUE(writeFileSafely(path, *c.bytes));
    const DWORD began = GetTickCount();
    std::unique_ptr<PreparedPicture> picture = preparePicture(jobFor(path, {100, 100}), kNeverStop);
    // Each file gets up to 10 seconds; giving no picture at all is allowed.
    EXPECT_LT(GetTickCount() - began, 10000u);
    if (picture == nullptr) continue;
    EXPECT_LE(static_cast<std::int64_t>(picture->width()) * picture->height(), 100 * 100);
    if (picture->animation != nullptr) {
      // At most one frame may be counted for each of the 10,000 frames written.
      EXPECT_LE(picture->animation->frameCount(), 10000u);
    }
  }
}

}  // namespace
