/*
 * Resets and empties a drawing, and supplies two steps that AppendEntity relies on. Once the
 * kind's array has room, SetEntNo logs the record's kind and index in EntNo, then SetEntAttr
 * stamps on it the w_ values carried over from earlier lines. EntNo thus keeps the order of
 * appending across the separate arrays. After DataFree, DataInit must run before anything is
 * appended, since the counts outlive the arrays.
 */
#include "data/tjg_data.h"

#include <utility>

namespace tovrin {

namespace {
constexpr char16_t kDefaultFont[] = u"<ＭＳ ゴシック>";
}

void TJGdata::DataInit() {
  // Every field, so that DataInit on a used object gives the same state as a new one.
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = w_FlgMjs = true;
  w_IPNo = 0;
  w_LGrp = w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2;
  w_MjsH = 2;
  w_MjsD = 0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = kDefaultFont;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
  w_PtCol = 1;
  w_SlCol = 0;

  MojiCode = false;
  Jikukaku = 0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189;
  ZumenYsize = 841;
  Mojisyu.fill(TMojisyu{});
  RGB.fill(0);
  RGBN = 0;
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0;
  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2;
  CurMjsH = 2;
  CurMjsD = 0;
  CurMjsC = 1;
  CurFont.clear();
  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;
  // Assigned at full size because DataFree leaves these tables empty; group 15, layer 15 sits at
  // 15 * 16 + 15 = 255, the last slot.
  LGrpStat.assign(16, 0);
  LGrpName.assign(16, std::u16string());
  LayStat.assign(256, 0);
  LayName.assign(256, std::u16string());

  EntN = 0;
  EntNo.clear();
  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1;
  // The counts must return to 0 along with the arrays: AppendEntity grows an array only at
  // multiples of 1000, so a leftover count of 5 would index an empty one.
  EntLineN = EntCircN = EntArcN = EntTextN = EntPntN = EntMarkN = EntDimN = EntBlkN = 0;
  EntSld2N = EntSld3N = EntSld4N = EntSldCN = EntSldEN = EntSldON = EntSldGN = 0;
  EntLine.clear();
  EntCirc.clear();
  EntArc.clear();
  EntText.clear();
  EntPnt.clear();
  EntMark.clear();
  EntDim.clear();
  EntBlk.clear();
  EntSld2.clear();
  EntSld3.clear();
  EntSld4.clear();
  EntSldC.clear();
  EntSldE.clear();
  EntSldO.clear();
  EntSldG.clear();
  aCol = 0;
}

template <class T>
static void Release(std::vector<T>& v) {
  // Swapping with an empty temporary gives up the storage, whereas clear() would keep the
  // capacity.
  std::vector<T>().swap(v);
}

template <class T>
static void Release(EntityArray<T>& arr) {
  arr.clear();
}

void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  Release(EntNo);
  Release(EntLine);
  Release(EntCirc);
  Release(EntArc);
  Release(EntText);
  Release(EntPnt);
  Release(EntMark);
  Release(EntDim);
  Release(EntBlk);
  Release(EntSld2);
  Release(EntSld3);
  Release(EntSld4);
  Release(EntSldC);
  Release(EntSldE);
  Release(EntSldO);
  Release(EntSldG);
}

void TJGdata::SetEntNo(int32_t yn, int32_t no) {
  // Tested before anything changes here, so the throw leaves EntN and EntNo as they were.
  if (EntN >= EntityLimit) throw EntityLimitReached{};
  // At EntN = 1000 this lengthens EntNo to 2000, enough for the next 1000 calls; growing before
  // the increment keeps the count right if the allocation fails.
  if (EntN % 1000 == 0) GrowBy1000(EntNo, EntN + 1);
  ++EntN;
  EntNo[static_cast<size_t>(EntN) - 1] = TJwwEntNo{yn, no};
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

}  // namespace tovrin
