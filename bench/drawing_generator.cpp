/*
 * Streams a random drawing as text lines, each assembled in one Writer's buffer and sent out by
 * End. The header goes first; then a loop picks an entity kind by percentage until the requested
 * count is reached, with attribute lines in between. All random choices share the Writer's single
 * seeded generator, so adding, dropping or reordering one draw changes everything written after
 * it.
 */
#include "drawing_generator.h"

#include <iconv.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace tovrin {

namespace {

// Japanese texts as the host writes them: converted once to code page 932.
std::vector<std::string> JapaneseTexts() {
  const char* utf8[] = {"平面図", "設計ＧＬ＋１５０", "外構工事　植栽帯", "①駐車場", "面積 12.5㎡",
                        "既存ブロック塀撤去", "Ｘ１通り", "排水桝（φ３００）", "隣地境界線", "ｶﾞｽ管"};
  std::vector<std::string> out;
  iconv_t cd = iconv_open("CP932", "UTF-8");
  for (const char* s : utf8) {
    std::string in(s);
    std::string buf(in.size() * 2 + 8, '\0');
    char* ip = in.data();
    char* op = buf.data();
    size_t il = in.size(), ol = buf.size();
    // iconv moves op and lowers ol by the bytes it wrote, so the resize below keeps just those.
    // Without a converter ol stays whole and the text becomes empty, but the list still has ten
    // entries for Pick(10) to index.
    if (cd != reinterpret_cast<iconv_t>(-1)) iconv(cd, &ip, &il, &op, &ol);
    buf.resize(buf.size() - ol);
    out.push_back(buf);
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  return out;
}

class Writer {
 public:
  Writer(std::ostream& out, uint32_t seed) : out_(out), rng_(seed) {}

  double Coord() { return std::uniform_real_distribution<double>(-90000, 90000)(rng_); }
  double Len() { return std::uniform_real_distribution<double>(10, 5000)(rng_); }
  double Angle() { return std::uniform_real_distribution<double>(0, 360)(rng_); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // Numbers as the host prints them: up to 15 significant digits.
  Writer& Num(double v) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.15g", v);
    // No space at the start of a line: Key("").Num(1).Num(2) gives "1 2", Key("ci").Num(1) gives
    // "ci 1".
    if (!line_.empty()) line_ += ' ';
    line_.append(buf, static_cast<size_t>(n));
    return *this;
  }
  Writer& Key(const char* k) {
    line_ = k;
    return *this;
  }
  // Adds no separator, so callers put the space in the string themselves.
  Writer& Raw(const std::string& s) {
    line_ += s;
    return *this;
  }
  // Leaves line_ filled; the next line has to begin with Key, which replaces it.
  void End() {
    line_ += "\r\n";
    out_ << line_;
  }

 private:
  std::ostream& out_;
  std::mt19937 rng_;
  std::string line_;
};

void WriteHeader(Writer& w) {
  w.Key("hq").End();
  w.Key("hk 0").End();
  w.Key("hs");
  for (int k = 0; k < 16; ++k) w.Num(k == 0 ? 100 : 250);
  w.End();
  w.Key("hcw 2 2.5 3 4 5 6 7 8 9 6").End();
  w.Key("hch 2 2.5 3 4 5 6 7 8 9 3").End();
  w.Key("hcd 0 0 0.5 0.5 0.5 1 1 1 1 1").End();
  w.Key("hcc      1      1      2      2      3      3      4      4      5      2").End();
  w.Key("hn 0 0 0 0").End();
  w.Key("hp1-  34262.8515141222 19199.8914568925").End();
  w.Key("hp2   -40496.8595011236 19256.2733412202").End();
  w.Key("lg0").End();
  w.Key("ly0").End();
  w.Key("lc2").End();
  w.Key("lt1").End();
  w.Key("cn3").End();
  w.Key("cn\"$<\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E>").End();  // <ＭＳ ゴシック>
}

// Attribute lines between groups of entities; about 4% of groups use a user line type.
void WriteAttributes(Writer& w) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "lg%X", w.Pick(16));
  w.Key(buf).End();
  std::snprintf(buf, sizeof buf, "ly%X", w.Pick(16));
  w.Key(buf).End();
  std::snprintf(buf, sizeof buf, "lc%d", 1 + w.Pick(9));
  w.Key(buf).End();
  // 47 + 0..15 gives 47..62 for the user types, otherwise 1..9.
  const int ltp = w.Pick(100) < 4 ? 47 + w.Pick(16) : 1 + w.Pick(9);
  std::snprintf(buf, sizeof buf, "lt%d", ltp);
  w.Key(buf).End();
  if (w.Pick(4) == 0) {
    std::snprintf(buf, sizeof buf, "lw%d", w.Pick(50));
    w.Key(buf).End();
  }
}

}  // namespace

// Returns mix.entities, or 0 with just the header written when that is zero or negative.
int64_t WriteDrawing(std::ostream& out, const DrawingMix& mix) {
  Writer w(out, mix.seed);
  const std::vector<std::string> texts = JapaneseTexts();
  WriteHeader(w);
  int64_t stored = 0;
  while (stored < mix.entities) {
    // A polyline can step over a multiple of 20: from 19 to 22, the next attributes come at 40.
    if (stored % 20 == 0) WriteAttributes(w);
    // The bounds are shares of passes, not of entities: 10 passes in 100 are polylines storing
    // three each, so they make 30 of about 120 entities.
    const int r = w.Pick(100);
    const double x = w.Coord(), y = w.Coord();
    if (r < 52) {  // segment
      w.Key("").Num(x).Num(y).Num(x + w.Len()).Num(y - w.Len()).End();
    } else if (r < 62) {  // a short polyline of three segments
      w.Key("pl").End();
      double px = x, py = y;
      // The second condition cuts the last polyline short so that the total is never exceeded.
      for (int k = 0; k < 3 && stored < mix.entities; ++k) {
        const double nx = px + w.Len(), ny = py + w.Len();
        w.Key("").Num(px).Num(py).Num(nx).Num(ny).End();
        px = nx, py = ny;
        ++stored;
      }
      w.Key("#").End();
      // Its segments are already counted, so the increment at the end of the loop must be skipped.
      continue;
    } else if (r < 69) {  // circle
      w.Key("ci").Num(x).Num(y).Num(w.Len()).End();
    } else if (r < 77) {  // arc or elliptic arc
      // Odd r (69, 71, 73, 75) writes 1 and even r writes 0.5, half of the passes each.
      w.Key("ci").Num(x).Num(y).Num(w.Len()).Num(w.Angle()).Num(w.Angle()).Num(r % 2 ? 1 : 0.5).Num(w.Angle()).End();
    } else if (r < 88) {  // text
      if (w.Pick(10) == 0) w.Key(w.Pick(2) ? "cn4" : "cn0 3.5 3.5 0 2").End();
      w.Key("ch").Num(x).Num(y).Num(w.Len()).Num(0).Raw(" \"").Raw(texts[static_cast<size_t>(w.Pick(10))]).End();
    } else if (r < 93) {  // solids
      if (w.Pick(3) == 0) {
        // At most 16777214, eight digits, so %.15g prints it without an exponent.
        w.Key("lc10").Num(static_cast<double>(w.Pick(0xFFFFFF))).End();
      }
      if (r == 92) {
        w.Key("sc").Num(x).Num(y).Num(w.Len()).Num(1).Num(0).Num(0).Num(6.28318530717959).Num(1).End();
      } else {
        const double d = w.Len();
        w.Key("sl").Num(x).Num(y).Num(x + d).Num(y).Num(x + d).Num(y + d).Num(x).Num(y + d).End();
      }
    } else if (r < 96) {  // dimension: msg, its line, its value
      // The three lines together add one to stored.
      const double d = w.Len();
      w.Key("msg").End();
      w.Key("").Num(x).Num(y).Num(x + d).Num(y).End();
      char value[32];
      std::snprintf(value, sizeof value, " \"%.0f", d);
      w.Key("cs").Num(x).Num(y + 50).Num(d).Num(0).Raw(value).End();
    } else {  // points
      w.Key("pt").Num(x).Num(y).End();
    }
    ++stored;
  }
  return stored;
}

}  // namespace tovrin
