#include "platform/qt/qt_window.h"

#include <QClipboard>
#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <limits>

#include "ui/settings_file.h"
#include "qt_window_fixture.h"

namespace tovrin::testing {
namespace {

using QtWindowTest = WindowTest;

QString U(const char16_t* s) { return QString::fromUtf16(s); }

TEST_F(QtWindowTest, FirstRunShowsTheWholeTableAndNote) {
  QtWindow& f = Open();
  // Large enough for the side panel's contents, on the screen.
  EXPECT_GT(f.width(), 480);
  EXPECT_TRUE(f.screen()->availableGeometry().contains(f.frameGeometry()));
  QTableWidget* t = f.Grid();
  const QRect shown = t->viewport()->rect();
  for (int r = 0; r < 17; ++r) {
    for (int c = 0; c < 7; ++c) {
      EXPECT_TRUE(shown.contains(t->visualItemRect(t->item(r, c)))) << "cell " << r << "," << c;
    }
  }
  EXPECT_FALSE(t->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(t->verticalScrollBar()->isVisible());
  // The note wraps instead of cutting its lines, and all of it shows.
  EXPECT_EQ(f.Memo()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(f.Memo()->verticalScrollBar()->maximum(), 0);
  // Cells as the window logic measured them.
  EXPECT_EQ(t->verticalHeader()->width(), f.Logic().TableGeometry().col0W);
  EXPECT_EQ(t->columnWidth(0), f.Logic().TableGeometry().colW);
  EXPECT_EQ(t->rowHeight(0), f.Logic().TableGeometry().rowH);
  EXPECT_EQ(View().Grid().grd, 0);
  EXPECT_EQ(View().Grid().grdn, 10);
  EXPECT_EQ(f.windowTitle(), U(u"Tovrin－SXFユーザー線種を検索"));
  EXPECT_EQ(f.palette().color(QPalette::Window), QColor(192, 220, 192));
  EXPECT_EQ(f.font().pixelSize(), 13);
  EXPECT_TRUE(f.LabelM()->text().isEmpty());
  EXPECT_TRUE(f.LabelN()->text().isEmpty());
  // No "file=" line: a new drawing, dated now.
  EXPECT_EQ(f.Label2()->text(), U(u"(新規)"));
  const QDateTime now = QDateTime::currentDateTime();
  EXPECT_EQ(f.Notes().FileDate.year, now.date().year());
  EXPECT_EQ(f.Notes().FileDate.day, now.date().day());

  // The note: twelve read-only lines, the fifth and sixth as written.
  const QStringList note = f.Memo()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_EQ(note.size(), 12);
  EXPECT_EQ(note[0], U(u"◇マークは該当する線分の中点、"));
  EXPECT_EQ(note[5], U(u"　"));
  EXPECT_EQ(note[11], U(u"　必要がある場合があります。"));
  EXPECT_TRUE(f.Memo()->isReadOnly());
  EXPECT_EQ(f.Memo()->palette().color(QPalette::Base), QColor(187, 235, 244));

  EXPECT_EQ(f.Ok()->text(), U(u"ＯＫ (&Y)"));
  EXPECT_TRUE(f.Ok()->isVisible());
  EXPECT_FALSE(f.Cancel()->isVisible());

  // The table: headers, the segment of line type 47 counted in row "17", totals always shown.
  struct Cell {
    int col, row;
    const char16_t* text;
  } cells[] = {
      {0, 0, u"No."}, {1, 0, u"線分"}, {6, 0, u"寸法線"}, {7, 0, u"計"}, {0, 1, u"17"},
      {0, 16, u"32"}, {0, 17, u"計"},  {1, 1, u"1"},      {2, 1, u""},    {7, 1, u"1"},
      {1, 2, u""},    {7, 2, u"0"},    {1, 17, u"1"},     {2, 17, u"0"},  {7, 17, u"1"},
  };
  for (const auto& c : cells) EXPECT_EQ(f.CellText(c.col, c.row), U(c.text)) << c.col << "," << c.row;
}

TEST_F(QtWindowTest, SettingsFileSetsLayoutWithinItsLimits) {
  struct Case {
    const char* name;
    const char* file;
    QPoint pos;
    QSize size;
    int p3w, p4h, grd;
    double grdn;
  } cases[] = {
      {"all eight", "\xEF\xBB\xBF" "70\r\n80\r\n640\r\n500\r\n1\r\n2.5\r\n220\r\n150\r\n", {70, 80},
       {640, 500}, 220, 150, 1, 2.5},
      // Raised to 320 x 320 the window would cut its buttons off: the first run's layout instead.
      {"limits", "\xEF\xBB\xBF" "0\r\n0\r\n100\r\n200\r\n1\r\n5\r\n50\r\n20\r\n", {}, {}, 0, 0, 1, 5},
      {"three lines", "\xEF\xBB\xBF" "60\r\n65\r\n700\r\n", {60, 65}, {700, 480}, 185, 200, 0, 10},
  };
  std::error_code gone;
  std::filesystem::remove(DatFile(), gone);  // a first run
  QtWindow& first = Open();
  const QPoint firstPos = first.pos();
  const QSize firstSize = first.frameGeometry().size();
  const int firstP3w = first.SidePanel()->width(), firstP4h = first.TablePart()->height();
  form_.reset();
  for (auto c : cases) {
    if (c.size.isEmpty()) {
      c.pos = firstPos;
      c.size = firstSize;
      c.p3w = firstP3w;
      c.p4h = firstP4h;
    }
    Spit(DatFile(), c.file);
    QtWindow& f = Open();
    EXPECT_EQ(f.pos(), c.pos) << c.name;
    EXPECT_EQ(f.frameGeometry().size(), c.size) << c.name;  // the window's own, frame included
    EXPECT_EQ(f.SidePanel()->width(), c.p3w) << c.name;
    // A table part too short for the whole table grows towards the first run's, which holds it,
    // as far as the window has room.
    EXPECT_GE(f.TablePart()->height(), c.p4h) << c.name;
    EXPECT_LE(f.TablePart()->height(), std::max(c.p4h, firstP4h)) << c.name;
    EXPECT_EQ(View().Grid().grd, c.grd) << c.name;
    EXPECT_EQ(View().Grid().grdn, c.grdn) << c.name;
    form_.reset();
  }
}

// A settings file the program did not write: the window comes up whole on the screen with what
// could be read, or with the first run's layout where the file gives no window to work in (a
// value unreadable, sizes that cut the buttons off or leave the drawing or the note no room), and
// OK replaces the file with eight well-formed lines holding what was in effect.
TEST_F(QtWindowTest, HostileSettingsFilesOpenAUsableWindowAndOkWritesSaneValues) {
  const TSettings defaults;
  const TSettings eight{70, 80, 640, 500, 1, 2.5, 220, 150};
  constexpr int32_t kFirstRun = -2;  // the first run's layout, the grid as given
  const TSettings firstRunGridOff{0, 0, kFirstRun, 0, 0, 10, 0, 0};
  struct Case {
    const char* fixture;  // nullptr: no settings file
    TSettings want;       // as in effect, and as OK then writes it
  } cases[] = {
      {nullptr, defaults},  // a first run: sized to show the table (checked below)
      {"settings_empty.dat", defaults},
      {"settings_three_lines.dat", {60, 65, 700, 480, 0, 10, 185, 200}},
      {"settings_crlf_no_bom.dat", eight},
      {"settings_bare_cr.dat", eight},
      {"settings_utf8_bom_lf.dat", eight},
      {"settings_10000_lines.dat", eight},
      // Values that do not read: nothing of the file is trusted.
      {"settings_binary_noise.dat", firstRunGridOff},
      {"settings_nan_inf_values.dat", firstRunGridOff},
      // Full-width digits, blanks, units and a comma are malformed.
      {"settings_non_numeric_lines.dat", firstRunGridOff},
      // Readable, but raised to 320 x 320 the window would cut its buttons off: the grid stays.
      {"settings_negative_values.dat", {0, 0, kFirstRun, 0, INT32_MIN, -1e308, 0, 0}},
      // A left edge beyond the 32-bit range does not read either.
      {"settings_enormous_values.dat", firstRunGridOff},
  };
  TSettings firstRun;
  for (const auto& c : cases) {
    const std::string name = c.fixture != nullptr ? c.fixture : "no file";
    fs::remove(DatFile());
    if (c.fixture != nullptr) fs::copy_file(fs::path(TOVRIN_TEST_DATA) / "hostile" / c.fixture, DatFile());
    QtWindow& f = Open();
    const QRect screen = f.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(f.frameGeometry())) << name;
    EXPECT_GE(View().width(), 100) << name;
    EXPECT_GE(View().height(), 100) << name;
    EXPECT_FALSE(View().Screen().isNull()) << name;
    const TSettings shown{f.x(), f.y(), f.frameGeometry().width(), f.frameGeometry().height(), View().Grid().grd, View().Grid().grdn,
                          f.SidePanel()->width(), f.TablePart()->height()};
    TSettings want = c.want;
    if (c.fixture == nullptr) {
      EXPECT_GT(shown.Fmw, defaults.Fmw) << name;
      want = firstRun = shown;
    } else if (want.Fmw == kFirstRun) {
      want = {firstRun.Fmx, firstRun.Fmy, firstRun.Fmw, firstRun.Fmh, c.want.grd, c.want.grdn,
              firstRun.p3w, firstRun.p4h};
    }
    // A table part too short for the whole table grows, as far as the window has room.
    EXPECT_GE(shown.p4h, want.p4h) << name;
    EXPECT_LE(shown.p4h, std::max(want.p4h, firstRun.p4h)) << name;
    want.p4h = shown.p4h;
    EXPECT_EQ(shown, want) << name;
    f.Ok()->click();
    const std::string saved = Slurp(DatFile());
    EXPECT_EQ(FormatSettings(ParseSettingsBytes(saved)), saved) << name;
    EXPECT_EQ(ParseSettingsBytes(saved), want) << name;
    form_.reset();
  }
}

TEST_F(QtWindowTest, OkSavesTheLayoutAndTheCloseBoxDoesNot) {
  struct Case {
    const char* name;
    std::function<void(WindowTest&)> leave;
    bool saves;
  } cases[] = {
      {"OK button", [](WindowTest& t) { t.form_->Ok()->click(); }, true},
      {"Enter", [](WindowTest& t) { t.Key(Qt::Key_Return); }, true},
      {"Alt+Y", [](WindowTest&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier); }, true},
      {"close box", [](WindowTest& t) { t.form_->close(); }, false},
  };
  for (const auto& c : cases) {
    Spit(DatFile(), FormatSettings(TSettings{}));
    QtWindow& f = Open();
    f.move(120, 130);
    f.resize(600, 520);
    QApplication::processEvents();
    c.leave(*this);
    // A mnemonic clicks its button after a short animation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 1000)) << c.name;
    ASSERT_EQ(Slurp(DatFile()) != FormatSettings(TSettings{}), c.saves) << c.name;
    if (c.saves) {
      const TSettings s = ReadSettingsFile(DatFile()).value_or(TSettings{});
      EXPECT_EQ(s.Fmx, f.x()) << c.name;
      EXPECT_EQ(s.Fmy, f.y()) << c.name;
      EXPECT_EQ(s.Fmw, f.frameGeometry().width()) << c.name;  // 600 and the frame
      EXPECT_EQ(s.Fmh, f.frameGeometry().height()) << c.name;
      EXPECT_EQ(s.p3w, 185) << c.name;
      EXPECT_EQ(s.p4h, f.TablePart()->height()) << c.name;  // grown from 200 for the whole table
      EXPECT_GE(s.p4h, 200) << c.name;
      EXPECT_TRUE(Slurp(DatFile()).starts_with("\xEF\xBB\xBF")) << c.name;
    }
    form_.reset();
  }
}

TEST_F(QtWindowTest, IndicatedPointsSetTheGridOrigin) {
  // Two indicated points switch the grid on at point 1 whatever the settings say; OK keeps it on.
  Spit(DatFile(), FormatSettings(TSettings{}));
  QtWindow& f = Open(std::string(kTwoSegments) + "hp1 30 40\r\nhp2 50 60\r\n");
  EXPECT_EQ(View().Grid().grd, 1);
  EXPECT_EQ(View().Grid().grdx, 30);
  EXPECT_EQ(View().Grid().grdy, 40);
  f.Ok()->click();
  EXPECT_EQ(ReadSettingsFile(DatFile()).value_or(TSettings{}).grd, 1);
  form_.reset();
  // One point leaves the grid as the settings file has it.
  Open(std::string(kTwoSegments) + "hp1 30 40\r\n");
  EXPECT_EQ(View().Grid().grd, 1);
  EXPECT_EQ(View().Grid().grdx, 0);
  form_.reset();
  fs::remove(DatFile());
  Open(std::string(kTwoSegments) + "hp1 30 40\r\n");
  EXPECT_EQ(View().Grid().grd, 0);
}

TEST_F(QtWindowTest, GridSpacingIsInDrawingUnitsWhileOpen) {
  const std::string scale50 = "hs 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50\r\n";
  auto scales = [](const std::string& s) {
    std::string line = "hs";
    for (int k = 0; k < 16; ++k) line += " " + s;
    return line + "\r\n";
  };
  const double minSubnormal = std::numeric_limits<double>::denorm_min();
  struct Case {
    const char* name;
    std::string selection;
    double saved;  // the spacing in the settings file, before and after
    double inMemory;
  } cases[] = {
      {"scale 50", scale50 + kTwoSegments, 10, 500},
      {"paper coordinates", scale50 + "bz\r\n" + kTwoSegments, 10, 10},
      // Extreme scales from a hostile file must not change the spacing saved on OK: scaled
      // back, it would come out as INF (read again as 0) or rounded to a whole multiple.
      {"scale 1e308 overflows in memory", scales("1e308") + kTwoSegments, 10,
       std::numeric_limits<double>::infinity()},
      {"a subnormal scale rounds in memory", scales("4.9e-324") + kTwoSegments, 2.5,
       2 * minSubnormal},
  };
  for (const auto& c : cases) {
    TSettings settings;
    settings.grdn = c.saved;
    Spit(DatFile(), FormatSettings(settings));
    QtWindow& f = Open(c.selection);
    EXPECT_EQ(View().Grid().grdn, c.inMemory) << c.name;
    f.Ok()->click();
    EXPECT_EQ(ReadSettingsFile(DatFile()).value_or(TSettings{}).grdn, c.saved) << c.name;
    form_.reset();
  }
}

TEST_F(QtWindowTest, CtrlCOnTheTableCopiesTheWholeTable) {
  QtWindow& f = Open();
  f.Grid()->setFocus();
  QApplication::clipboard()->clear();
  EXPECT_FALSE(Key(Qt::Key_C, Qt::ControlModifier));
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(U(u"No.\t線分\t")));
  // The table, then the verdict's row.
  EXPECT_EQ(copied.count(QLatin1Char('\n')), 19);
  EXPECT_TRUE(copied.endsWith(U(u"計\t1\t0\t0\t0\t0\t0\t1\nSXFユーザー線種の図形が 1 個あります\t\t\t\t\t\t\t\n")));
}

// Enter presses the button that has the focus, as on Windows; OK when none has it.
TEST_F(QtWindowTest, EnterPressesTheFocusedButtonAndOkOtherwise) {
  struct Case {
    const char* name;
    std::function<QWidget*(QtWindow&)> focus;
    bool closes;
    size_t step;  // the step position after Enter, from position 1
  } cases[] = {
      {"次へ", [](QtWindow& f) { return static_cast<QWidget*>(f.Next()); }, false, 2},
      {"前へ", [](QtWindow& f) { return static_cast<QWidget*>(f.Previous()); }, false, 9},
      {"全て表示", [](QtWindow& f) { return static_cast<QWidget*>(f.ShowAll()); }, false, 0},
      {"ＯＫ", [](QtWindow& f) { return static_cast<QWidget*>(f.Ok()); }, true, 1},
      {"the table", [](QtWindow& f) { return static_cast<QWidget*>(f.Grid()); }, true, 1},
  };
  for (const auto& c : cases) {
    Spit(DatFile(), FormatSettings(TSettings{}));
    QtWindow& f = Open(Slurp(std::string(TOVRIN_SAMPLES) + "/plan.txt"));
    f.Next()->click();  // a click keeps the focus where it was (a test has no window system)
    Settle();
    ASSERT_EQ(f.Logic().StepPosition(), 1u) << c.name;
    QWidget* w = c.focus(f);
    EXPECT_NE(w->focusPolicy() & Qt::TabFocus, 0) << c.name << " takes the focus";
    w->setFocus();
    Key(Qt::Key_Return);
    EXPECT_EQ(QTest::qWaitFor([&] { return !f.isVisible(); }, c.closes ? 1000 : 100), c.closes) << c.name;
    if (!c.closes) {
      EXPECT_EQ(f.Logic().StepPosition(), c.step) << c.name;
    }
    form_.reset();
  }
}

// The table highlights the cell whose selection is on, a header's too: a second click on the
// selected cell and 全て表示 leave nothing highlighted.
TEST_F(QtWindowTest, TheTableHighlightsOnlyTheCellWhoseSelectionIsOn) {
  QtWindow& f = Open();
  QTableWidget* t = f.Grid();
  const auto click = [&](int row, int col) {
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(t->model()->index(row, col)).center());
    Settle();
  };
  const auto headerLit = [&](int col) {
    return t->horizontalHeaderItem(col)->background() == t->palette().brush(QPalette::Highlight);
  };
  click(0, 0);  // type 17, segments
  EXPECT_TRUE(f.Logic().HasSelection());
  EXPECT_EQ(t->selectedItems().size(), 1);
  QTest::mouseClick(t->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(t->horizontalHeader()->sectionViewportPosition(1) + 5, 5));
  Settle();
  EXPECT_TRUE(f.Logic().HasSelection());
  EXPECT_EQ(f.Logic().HighlightedCell(SidePage::kUserTypes), (TTableCell{0, 2}));
  EXPECT_TRUE(t->selectedItems().isEmpty());
  EXPECT_TRUE(headerLit(1));
  EXPECT_FALSE(headerLit(0));
  click(1, 1);
  EXPECT_FALSE(headerLit(1));
  click(0, 0);
  click(0, 0);  // the same cell again: all marks
  EXPECT_FALSE(f.Logic().HasSelection());
  EXPECT_TRUE(t->selectedItems().isEmpty());
  click(0, 0);
  for (QPushButton* b : f.findChildren<QPushButton*>()) {
    if (b->text() == U(u"全て表示")) b->click();
  }
  Settle();
  EXPECT_FALSE(f.Logic().HasSelection());
  EXPECT_TRUE(t->selectedItems().isEmpty());
}

TEST_F(QtWindowTest, ADrawingFileNameIsShown) {
  QtWindow& f = Open(std::string("file=C:\\jww\\plan 1.jww\r\n") + kTwoSegments);
  EXPECT_EQ(f.Label2()->text(), QStringLiteral("C:\\jww\\plan 1.jww"));
}

TEST_F(QtWindowTest, ASaveThatFailsLeavesWhatWasThere) {
  // The settings path is taken by a folder: the window opens with the defaults, OK closes it and
  // the folder is untouched.
  fs::create_directories(DatFile() / "x");
  QtWindow& f = Open();
  EXPECT_EQ(f.frameGeometry(), QRect(50, 50, 480, 480));
  EXPECT_EQ(View().Grid().grd, 0);
  EXPECT_EQ(View().Grid().grdn, 10);
  // OK says that it could not save, then the window closes.
  QString said;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      said = box->text();
      box->accept();
    }
  });
  answer.start(10);
  f.Ok()->click();
  answer.stop();
  EXPECT_EQ(said, U(u"設定を保存できません: Is a directory"));
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(fs::is_directory(DatFile() / "x"));
  form_.reset();
  fs::remove_all(DatFile());

  // A file the program did not write, and a folder at the name an older version used for its
  // temporary file: the save goes through a temporary of its own and leaves the folder alone.
  fs::copy_file(fs::path(TOVRIN_TEST_DATA) / "hostile" / "settings_bare_cr.dat", DatFile());
  const std::string before = Slurp(DatFile());
  fs::create_directories(fs::path(DatFile()) += ".tmp/x");
  QtWindow& g = Open();
  EXPECT_EQ(g.frameGeometry(), QRect(70, 80, 640, 500));
  EXPECT_EQ(View().Grid().grd, 1);
  EXPECT_EQ(View().Grid().grdn, 2.5);
  g.move(10, 20);
  g.Ok()->click();
  EXPECT_FALSE(g.isVisible());
  EXPECT_NE(Slurp(DatFile()), before);
  EXPECT_EQ(Slurp(DatFile()).rfind("\xEF\xBB\xBF" "10\r\n20\r\n", 0), 0u);
  EXPECT_TRUE(fs::is_directory(fs::path(DatFile()) += ".tmp/x"));
}

}  // namespace
}  // namespace tovrin::testing
