// The PNG writer: checksums against known values and a read-back of the written file.
#include <gtest/gtest.h>

#include <cstring>

#include "client/image/Png.h"
#include "png_reader.h"
#include "scratch_dir.h"

namespace hb::client {
namespace {

TEST(Png, ChecksumsMatchKnownValues) {
  const char* iend = "IEND";
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(iend), 4), 0xAE426082u);
  const char* wiki = "Wikipedia";
  EXPECT_EQ(Adler32(reinterpret_cast<const uint8_t*>(wiki), std::strlen(wiki)), 0x11E60398u);
}

TEST(Png, WrittenFileReadsBackPixelForPixel) {
  // Large enough that the pixel data spans several stored blocks of at most 65535 bytes.
  Image img{300, 97, {}};
  for (int i = 0; i < img.width * img.height * 4; ++i) img.rgba.push_back(static_cast<uint8_t>((i * 7 + i / 1200) & 0xFF));
  ScratchDir dir;
  ASSERT_TRUE(dir.made());
  std::string path = dir.File("written.png");
  std::string error;
  ASSERT_TRUE(WritePng(path, img, &error)) << error;
  std::string why;
  auto back = testing::DecodeStoredPng(testing::ReadFile(path), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->width, 300);
  EXPECT_EQ(back->height, 97);
  EXPECT_EQ(back->rgba, img.rgba);
}

TEST(Png, RefusesImagesWithoutPixelsOrUnwritablePaths) {
  ScratchDir dir;
  std::string error;
  EXPECT_FALSE(WritePng(dir.File("x.png"), Image{2, 2, {1, 2, 3}}, &error));
  EXPECT_FALSE(error.empty());
  Image ok{1, 1, {1, 2, 3, 4}};
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", ok, &error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace hb::client
