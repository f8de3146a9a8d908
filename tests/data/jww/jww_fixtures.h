// The project's own Jw_cad drawings, made with the test-only writer: what the samples saved by
// Jw_cad do not show. tests/data/jww/*.jww are these, written by JwwFixtures.DISABLED_WriteFiles.
#pragma once

#include <numbers>
#include <string>
#include <vector>

#include "data/entity_kinds.h"
#include "jww_writer.h"

namespace tovrin::testing {

// "EntLine=2 EntCirc=1": the kinds that have records, in code order.
inline std::string CountsOf(const TJwwRecords& r) {
  std::string s;
  ForEachKind(r, [&](const auto& kind, const auto& list) {
    if (list.Count() == 0) return;
    if (!s.empty()) s += ' ';
    s += std::string(kind.name) + '=' + std::to_string(list.Count());
  });
  return s;
}

struct JwwFixture {
  const char* file;
  std::string (*make)();
};

// SXF user line types at the top level and inside nested definitions: the top references "outer",
// which holds a line of type 25 and references "inner" twice; "inner" holds a line of type 32, a
// circle and an arc of type 17 and a dimension of type 20. Layer group 1 is at 1:50.
inline std::string SxfUserTypesInNestedBlocks() {
  JwwHeaderValues v;
  v.scales[1] = 50;
  v.sxfNames[17] = u"ユーザー線種17";
  v.sxfPitch[17] = 2;
  JwwWriter w(v);
  JwwAtt a;
  a.group = 1;
  a.color = 2;
  w.Count(3);
  a.style = 47;
  w.Line(a, 0, 0, 100, 0);
  a.style = 1;
  w.Line(a, 0, 10, 100, 10);
  w.Reference(a, 50, 50, 1, 1, 0, 2);
  w.Count(2);
  w.Definition(1, u"inner");
  w.Count(4);
  a.style = 62;
  w.Line(a, 0, 0, 10, 0);
  a.style = 47;
  w.Arc(a, 0, 0, 5, 0, 2 * std::numbers::pi, 0, 1, true);
  w.Arc(a, 0, 0, 5, 0, std::numbers::pi / 2, 0, 1, false);
  JwwAtt dl = a;
  dl.style = 50;
  w.Dimension(a, dl, 0, -5, 10, -5, u"500");
  w.Definition(2, u"outer@@SfigorgFlag@@3");
  w.Count(3);
  a.style = 55;
  w.Line(a, 0, 0, 0, 20);
  w.Reference(a, 10, 0, 2, 2, std::numbers::pi / 2, 1);
  w.Reference(a, -10, 0, 1, -1, 0, 1);
  w.End();
  return w.bytes;
}

// "self" references itself; "ping" and "pong" reference each other; "plain" is referenced by all.
inline std::string SelfReferencingBlocks() {
  JwwWriter w;
  JwwAtt a;
  w.Count(2);
  w.Reference(a, 0, 0, 1, 1, 0, 1);
  w.Reference(a, 0, 0, 1, 1, 0, 2);
  w.Count(4);
  w.Definition(1, u"self");
  w.Count(2);
  w.Reference(a, 1, 0, 1, 1, 0, 1);
  w.Reference(a, 1, 0, 1, 1, 0, 4);
  w.Definition(2, u"ping");
  w.Count(1);
  w.Reference(a, 1, 0, 1, 1, 0, 3);
  w.Definition(3, u"pong");
  w.Count(2);
  w.Reference(a, 1, 0, 1, 1, 0, 2);
  w.Reference(a, 1, 0, 1, 1, 0, 4);
  w.Definition(4, u"plain");
  w.Count(1);
  a.style = 48;
  w.Line(a, 0, 0, 1, 0);
  w.End();
  return w.bytes;
}

// Every entity class as a drawing of `version` writes it.
inline std::string EveryClassIn(uint32_t version) {
  JwwHeaderValues v;
  v.version = version;
  JwwWriter w(v);
  JwwAtt a;
  a.style = 47;
  w.Count(10);
  w.Line(a, 1, 2, 3, 4);
  w.Arc(a, 0, 0, 2, 0, 2 * std::numbers::pi, 0, 1, true);
  w.Arc(a, 0, 0, 2, 0, 1, 0.5, 0.5, false);
  JwwAtt p;
  w.Point(p, 5, 6);
  p.style = version >= 252 ? 100 : 1;
  w.Point(p, 7, 8, 3, 1, 2);
  w.Text(JwwAtt{}, 0, 0, 10, 0, 3, u"font", u"text");
  w.Dimension(a, a, 0, 0, 10, 0, u"10");
  JwwAtt s;
  s.color = 10;
  w.Solid(s, {0, 0, 0, 1, 1, 0, 1, 1}, 0xFF);
  s.style = 101;
  w.Solid(s, {0, 0, 1, 1, 0, 0, 1, 100});
  w.Reference(JwwAtt{}, 0, 0, 1, 1, 0, 1);
  w.Count(1);
  w.Definition(1, u"d");
  w.Count(1);
  w.Line(a, 0, 0, 1, 1);
  w.End();
  return w.bytes;
}

inline std::string UnknownClassAfterTwoLines() {
  JwwWriter w;
  w.Count(3);
  JwwAtt a;
  a.style = 47;
  w.Line(a, 0, 0, 1, 0);
  w.Line(a, 0, 1, 1, 1);
  w.ObjectTag("CDataHatch", 700);
  w.Raw(std::string(48, '\x01'));
  return w.bytes;
}

// Definition names whose composite-figure suffix is no small number (the fuzzer's first finding:
// its digits were summed past the integer range).
inline std::string FigureSuffixesThatAreNoKind() {
  JwwWriter w;
  w.Count(0);
  w.Count(4);
  for (const char16_t* name : {u"a@@SfigorgFlag@@21176625981", u"b@@SfigorgFlag@@", u"c@@SfigorgFlag@@1x",
                               u"d@@SfigorgFlag@@@@SfigorgFlag@@4"}) {
    w.Definition(1, name);
    w.Count(0);
  }
  w.End();
  return w.bytes;
}

inline const std::vector<JwwFixture>& JwwFixtures() {
  static const std::vector<JwwFixture> fixtures = {
      {"sxf_user_types_in_nested_blocks.jww", SxfUserTypesInNestedBlocks},
      {"self_referencing_blocks.jww", SelfReferencingBlocks},
      {"every_class_version_230.jww", [] { return EveryClassIn(230); }},
      {"every_class_version_420.jww", [] { return EveryClassIn(420); }},
      {"every_class_version_600.jww", [] { return EveryClassIn(600); }},
      {"unknown_class_after_two_lines.jww", UnknownClassAfterTwoLines},
      {"figure_suffixes_that_are_no_kind.jww", FigureSuffixesThatAreNoKind},
  };
  return fixtures;
}

}  // namespace tovrin::testing
