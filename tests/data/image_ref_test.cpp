/*
 * Checks how a text is recognised as a reference to a picture and how the picture's size is read
 * from it. IsImageRef wants the marker at the very start and a comma after it; ParseImageRef takes
 * the first two fields after the first comma as width and height. The last test runs both on very
 * long and malformed texts, where unreadable fields give 0.
 */
#include "data/image_ref.h"

#include <gtest/gtest.h>

#include <string>

#include "util/numeric.h"

namespace tovrin {
namespace {

TEST(ImageRef, RecognisesMarkerAndComma) {
  struct Case {
    const char16_t* st;
    bool want;
  } cases[] = {
      {u"^@BMphoto.jpg,40,30", true},  {u"^@BM,", true},         {u"^@BMphoto.jpg", false},
      {u"^@Bphoto.jpg,40", false},     {u" ^@BMa.jpg,1", false},  {u"^@bmphoto.jpg,40", false},
      {u"", false},                    {u"^@BM", false},          {u"写真^@BMa,1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsImageRef(c.st), c.want) << ToUtf8(c.st);
}

TEST(ImageRef, ReadsWidthAndHeight) {
  struct Case {
    const char16_t* st;
    double w, h;
  } cases[] = {
      {u"^@BMphoto.jpg,40,30", 40, 30},
      {u"^@BMphoto.jpg,40", 40, 40},           // one field: a square
      {u"^@BMphoto.jpg,", 0, 0},               // nothing after the comma
      {u"^@BMphoto.jpg,40,", 40, 0},           // an empty height is 0, not the width
      {u"^@BMphoto.jpg,,30", 0, 30},
      {u"^@BMphoto.jpg,abc,30", 0, 30},        // malformed field reads as 0
      {u"^@BMphoto.jpg,12.5,7.25,0,1,x", 12.5, 7.25},  // later fields are not used
      {u"^@BMC:\\図面\\写真.png,1e2,-5", 100, -5},
      {u"^@BMphoto.jpg", 0, 0},                // not an image reference
  };
  for (const auto& c : cases) {
    const TImageSize s = ParseImageRef(c.st);
    EXPECT_EQ(s.w, c.w) << ToUtf8(c.st);
    EXPECT_EQ(s.h, c.h) << ToUtf8(c.st);
  }
}

TEST(ImageRef, ManyCommasAndOddTextsAreSafe) {
  // The fields between the commas are empty, so both sizes are 0.
  std::u16string many = u"^@BMa.jpg";
  for (int i = 0; i < 10000; ++i) many += u',';
  EXPECT_TRUE(IsImageRef(many));
  EXPECT_EQ(ParseImageRef(many).w, 0);
  EXPECT_EQ(ParseImageRef(many).h, 0);

  std::u16string longNumbers = u"^@BMa.jpg,";
  longNumbers += std::u16string(5000, u'9') + u"," + std::u16string(5000, u'1');
  const TImageSize big = ParseImageRef(longNumbers);
  EXPECT_EQ(big.w, 0);  // beyond a double: reads as 0
  EXPECT_EQ(big.h, 0);

  // The length 9 is passed because the text holds a NUL, which would otherwise end it after the
  // marker and drop the comma. The unpaired surrogates form fields that are not numbers.
  const std::u16string odd = std::u16string(u"^@BM\0,\xD800,\xDC00", 9);
  EXPECT_TRUE(IsImageRef(odd));
  EXPECT_EQ(ParseImageRef(odd).w, 0);
  EXPECT_EQ(ParseImageRef(odd).h, 0);
}

}  // namespace
}  // namespace tovrin
