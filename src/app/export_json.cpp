#include "app/export_json.h"

#include "app/json_writer.h"
#include "app/tally_format.h"
#include "data/extents.h"
#include "data/tally.h"
#include "data/valid_records.h"

namespace tovrin {

namespace {

class Exporter {
 public:
  Exporter(const TJGdata& jg, std::ostream& out) : jg_(jg), w_(out) {}

  void Run() {
    w_.BeginObject();
    Member("MojiCode").Bool(jg_.MojiCode);
    Member("Jikukaku").Real(jg_.Jikukaku);
    Member("ZumenFile").String(jg_.ZumenFile);
    Member("LGrpScale");
    RealArray(jg_.LGrpScale);
    Member("ZumenXsize").Real(jg_.ZumenXsize);
    Member("ZumenYsize").Real(jg_.ZumenYsize);
    Member("Mojisyu");
    w_.BeginArray();
    for (size_t k = 1; k <= 10; ++k) {
      const TMojisyu& m = jg_.Mojisyu[k];
      w_.BeginObject();
      w_.Key("W").Real(m.W);
      w_.Key("H").Real(m.H);
      w_.Key("D").Real(m.D);
      w_.Key("C").Int(m.C);
      w_.EndObject();
    }
    w_.EndArray();
    Member("RGB");
    w_.BeginArray();
    for (int32_t v : jg_.RGB) w_.Int(v);
    w_.EndArray();
    Member("Zusun").Bool(jg_.Zusun);
    Member("AreaX1").Real(jg_.AreaX1);
    Member("AreaY1").Real(jg_.AreaY1);
    Member("AreaX2").Real(jg_.AreaX2);
    Member("AreaY2").Real(jg_.AreaY2);
    Member("CurLGrp").Int(jg_.CurLGrp);
    Member("CurLay").Int(jg_.CurLay);
    Member("CurCol").Int(jg_.CurCol);
    Member("CurLtp").Int(jg_.CurLtp);
    Member("CurWid").Int(jg_.CurWid);
    Member("CurMjs").Int(jg_.CurMjs);
    Member("CurMjsW").Real(jg_.CurMjsW);
    Member("CurMjsH").Real(jg_.CurMjsH);
    Member("CurMjsD").Real(jg_.CurMjsD);
    Member("CurMjsC").Int(jg_.CurMjsC);
    Member("CurFont").String(jg_.CurFont);
    Member("IPoints");
    w_.BeginArray();
    for (size_t no = 1; no <= 99 && no < jg_.IPoints.size(); ++no) {
      const TJwwIndPoint& p = jg_.IPoints[no];
      if (!p.flg) continue;
      w_.BeginObject();
      w_.Key("no").Int(static_cast<int64_t>(no));
      w_.Key("x").Real(p.x);
      w_.Key("y").Real(p.y);
      w_.Key("sta").Int(p.sta);
      w_.EndObject();
    }
    w_.EndArray();
    Member("IPointN").Int(jg_.IPointN);
    Member("WidF").Bool(jg_.WidF);
    Member("LGrpStat");
    IntTable(jg_.LGrpStat, 16);
    Member("LGrpName");
    StringTable(jg_.LGrpName, 16);
    Member("LayStat");
    IntTable(jg_.LayStat, 256);
    Member("LayName");
    StringTable(jg_.LayName, 256);

    Member("EntNo");
    Records(jg_.EntNo, jg_.EntN, [&](const TJwwEntNo& e) {
      w_.BeginArray();
      w_.Int(e.yn);
      w_.Int(e.no);
      w_.EndArray();
    });
    Member("EntLine");
    Records(jg_.EntLine, jg_.EntLineN, [&](const TJwwEntLine& e) { Line(e); });
    Member("EntCirc");
    Records(jg_.EntCirc, jg_.EntCircN, [&](const TJwwEntCircle& e) {
      w_.BeginObject();
      Att(e.att);
      w_.Key("cx").Real(e.cx);
      w_.Key("cy").Real(e.cy);
      w_.Key("cr").Real(e.cr);
      w_.EndObject();
    });
    Member("EntArc");
    Records(jg_.EntArc, jg_.EntArcN, [&](const TJwwEntArc& e) {
      w_.BeginObject();
      Att(e.att);
      w_.Key("cx").Real(e.cx);
      w_.Key("cy").Real(e.cy);
      w_.Key("cr").Real(e.cr);
      w_.Key("sa").Real(e.sa);
      w_.Key("ea").Real(e.ea);
      w_.Key("he").Real(e.he);
      w_.Key("ka").Real(e.ka);
      w_.EndObject();
    });
    Member("EntText");
    Records(jg_.EntText, jg_.EntTextN, [&](const TJwwEntText& e) { Text(e); });
    Member("EntPnt");
    Records(jg_.EntPnt, jg_.EntPntN, [&](const TJwwEntPnt& e) {
      w_.BeginObject();
      Att(e.att);
      w_.Key("px").Real(e.px);
      w_.Key("py").Real(e.py);
      w_.EndObject();
    });
    Member("EntMark");
    Records(jg_.EntMark, jg_.EntMarkN, [&](const TJwwEntMark& e) {
      w_.BeginObject();
      Att(e.att);
      w_.Key("px").Real(e.px);
      w_.Key("py").Real(e.py);
      w_.Key("bai").Real(e.bai);
      w_.Key("ang").Real(e.ang);
      w_.Key("cod").Int(e.cod);
      w_.EndObject();
    });
    Member("EntDim");
    Records(jg_.EntDim, jg_.EntDimN, [&](const TJwwEntDim& e) {
      w_.BeginObject();
      Att(e.att);
      w_.Key("lin");
      Line(e.lin);
      w_.Key("txt");
      Text(e.txt);
      w_.EndObject();
    });
    Member("EntBlk");
    Records(jg_.EntBlk, jg_.EntBlkN, [&](const TJwwEntBlk& e) {
      w_.BeginObject();
      Att(e.att);
      w_.Key("px").Real(e.px);
      w_.Key("py").Real(e.py);
      w_.Key("nam").String(e.nam);
      w_.EndObject();
    });
    Member("EntSld2");
    Records(jg_.EntSld2, jg_.EntSld2N, [&](const auto& e) { Solid(e); });
    Member("EntSld3");
    Records(jg_.EntSld3, jg_.EntSld3N, [&](const auto& e) { Solid(e); });
    Member("EntSld4");
    Records(jg_.EntSld4, jg_.EntSld4N, [&](const auto& e) { Solid(e); });
    Member("EntSldC");
    Records(jg_.EntSldC, jg_.EntSldCN, [&](const auto& e) { SolidArc(e); });
    Member("EntSldE");
    Records(jg_.EntSldE, jg_.EntSldEN, [&](const auto& e) { SolidArc(e); });
    Member("EntSldO");
    Records(jg_.EntSldO, jg_.EntSldON, [&](const auto& e) { SolidArc(e); });
    Member("EntSldG");
    Records(jg_.EntSldG, jg_.EntSldGN, [&](const auto& e) { SolidArc(e); });

    TDrawExtents ext;  // from 0, 0, 0, 0, as on the first fit of a fresh window
    GetMinMaxZahyo(jg_, ext);
    Member("DrawExtents");
    w_.BeginObject();
    w_.Key("MinX").Real(ext.MinX);
    w_.Key("MinY").Real(ext.MinY);
    w_.Key("MaxX").Real(ext.MaxX);
    w_.Key("MaxY").Real(ext.MaxY);
    w_.EndObject();
    Member("Tally").Raw(TallyJson(TallyUserLineTypes(jg_)).dump());
    w_.NewLine();
    w_.EndObject();
  }

 private:
  JsonWriter& Member(std::string_view key) {
    w_.NewLine();
    return w_.Key(key);
  }

  // One record per line.
  template <class T, class F>
  void Records(const std::vector<T>& arr, int32_t n, F writeOne) {
    w_.BeginArray();
    for (const T& e : ValidRecords(arr, n)) {
      w_.NewLine();
      writeOne(e);
    }
    w_.EndArray();
  }

  template <class A>
  void RealArray(const A& values) {
    w_.BeginArray();
    for (double v : values) w_.Real(v);
    w_.EndArray();
  }

  // Tables that DataFree may have released are written at their fixed size all the same.
  void IntTable(const std::vector<int32_t>& v, size_t n) {
    w_.BeginArray();
    for (size_t i = 0; i < n; ++i) w_.Int(i < v.size() ? v[i] : 0);
    w_.EndArray();
  }

  void StringTable(const std::vector<std::u16string>& v, size_t n) {
    w_.BeginArray();
    for (size_t i = 0; i < n; ++i) w_.String(i < v.size() ? std::u16string_view(v[i]) : u"");
    w_.EndArray();
  }

  void Att(const TJwwEntAttr& a) {
    w_.Key("att").BeginObject();
    w_.Key("IPNo").Int(a.IPNo);
    w_.Key("LGrp").Int(a.LGrp);
    w_.Key("Lay").Int(a.Lay);
    w_.Key("Col").Int(a.Col);
    w_.Key("Ltp").Int(a.Ltp);
    w_.Key("Wid").Int(a.Wid);
    w_.Key("Attr").Int(a.Attr);
    w_.EndObject();
  }

  void Line(const TJwwEntLine& e) {
    w_.BeginObject();
    Att(e.att);
    w_.Key("CrvNo").Int(e.CrvNo);
    w_.Key("x1").Real(e.x1);
    w_.Key("y1").Real(e.y1);
    w_.Key("x2").Real(e.x2);
    w_.Key("y2").Real(e.y2);
    w_.EndObject();
  }

  void Text(const TJwwEntText& e) {
    w_.BeginObject();
    Att(e.att);
    w_.Key("no").Int(e.no);
    w_.Key("cc").Int(e.cc);
    w_.Key("cn").Int(e.cn);
    w_.Key("mw").Real(e.mw);
    w_.Key("mh").Real(e.mh);
    w_.Key("md").Real(e.md);
    w_.Key("x1").Real(e.x1);
    w_.Key("y1").Real(e.y1);
    w_.Key("x2").Real(e.x2);
    w_.Key("y2").Real(e.y2);
    w_.Key("fo").String(e.fo);
    w_.Key("st").String(e.st);
    w_.EndObject();
  }

  // 2-, 3- and 4-point solids: the corners each record has.
  template <class T>
  void Solid(const T& e) {
    w_.BeginObject();
    Att(e.att);
    w_.Key("Color").Int(e.Color);
    w_.Key("x1").Real(e.x1);
    w_.Key("y1").Real(e.y1);
    w_.Key("x2").Real(e.x2);
    w_.Key("y2").Real(e.y2);
    if constexpr (requires { e.x3; }) {
      w_.Key("x3").Real(e.x3);
      w_.Key("y3").Real(e.y3);
    }
    if constexpr (requires { e.x4; }) {
      w_.Key("x4").Real(e.x4);
      w_.Key("y4").Real(e.y4);
    }
    w_.EndObject();
  }

  // Solid circles and ellipses end with the fill form `fl`, rings with the second radius `ri`.
  template <class T>
  void SolidArc(const T& e) {
    w_.BeginObject();
    Att(e.att);
    w_.Key("Color").Int(e.Color);
    w_.Key("cx").Real(e.cx);
    w_.Key("cy").Real(e.cy);
    w_.Key("cr").Real(e.cr);
    w_.Key("he").Real(e.he);
    w_.Key("ka").Real(e.ka);
    w_.Key("sa").Real(e.sa);
    w_.Key("da").Real(e.da);
    if constexpr (requires { e.fl; }) w_.Key("fl").Int(e.fl);
    if constexpr (requires { e.ri; }) w_.Key("ri").Real(e.ri);
    w_.EndObject();
  }

  const TJGdata& jg_;
  JsonWriter w_;
};

}  // namespace

void WriteExportJson(const TJGdata& jg, std::ostream& out) {
  Exporter(jg, out).Run();
  out << '\n';
}

}  // namespace tovrin
