/*
 * Turns message keys into Japanese or English text for the command line. A constexpr table holds
 * both wordings of a message side by side, and a compile-time check ties each row's position to
 * its key, so a lookup is plain indexing. The language is one value shared by the whole process:
 * it is worked out from the user's system on first need, unless it has been set before that. Say
 * takes that language and passes the work to SayIn, which copies the wording and fills in the
 * numbered arguments. SystemReason and ErrnoReason do the same job for operating system errors,
 * one starting from the system's words and the other from the error code.
 */
#include "app/cli_texts.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>

#ifdef _WIN32
#include "platform/win32/system_message.h"
#endif

namespace tovrin {

namespace {

// One message in both languages. The pointers refer to string literals, which live as long as the
// program, so the table can be constexpr and nothing has to be freed.
struct Row {
  // Read only by the compile-time order check. SayIn finds a row by its position and never looks
  // at this field.
  CliText key;
  // Both wordings must be filled in, since SayIn builds a string_view from the chosen pointer
  // without a null test.
  const char* ja;
  const char* en;
};

// One row per key, in the order of CliText. "{0}".."{9}" are the arguments, in either order.
constexpr Row kRows[] = {
    {CliText::kRunWithHelp, "詳しくは --help を付けて実行してください。", "Run with --help for more information."},
    {CliText::kUnknownCommand, "{0} というコマンドはありません（コマンド: {1}）",
     "unknown command: {0} (the commands: {1})"},
    {CliText::kCommandFirst, "コマンドはファイルの前に書きます: tovrin {1} {0}",
     "the command comes before the file: tovrin {1} {0}"},
    {CliText::kUnexpected, "余分な引数があります: {0}", "unexpected arguments: {0}"},
    {CliText::kUnknownOption, "{0} というオプションはありません", "unknown option: {0}"},
    {CliText::kMissing, "{0} がありません", "{0} is missing"},
    {CliText::kNeedsValue, "{0} に値がありません", "{0} needs a value"},
    {CliText::kBadValue, "{0} に {1} は使えません", "{0} does not take {1}"},
    {CliText::kOneOf, "{0} は使えません（{1} のどれか）", "{0} is not one of {1}"},
    {CliText::kTypeRange, "17 から 32 までの整数にします", "must be a whole number from 17 to 32"},
    {CliText::kNotFinite, "{0} は数ではありません", "{0} is not a finite number"},
    {CliText::kNotSize, "{0} は 0 以上の数ではありません", "{0} is not a number of 0 or more"},
    {CliText::kSizeForm, "幅x高さ（どちらも 1～10000 の整数、例 1024x768）にします",
     "must be WxH, each a whole number from 1 to 10000 (1024x768)"},
    {CliText::kWindowForm, "カンマで区切った 4 つの数 X1,Y1,X2,Y2 にします",
     "must be four numbers X1,Y1,X2,Y2"},
    {CliText::kOutputFormat, "OUT の名前を .png、.svg、.pdf で終えるか、--format で形式を指定します",
     "OUT must end in .png, .svg or .pdf, or --format must name the format"},
    {CliText::kFormatNotWritten, "{0} の画像は書けません（書けるのは {1}）",
     "{0} pictures are not written (written: {1})"},
    {CliText::kTypeForBlocks, "--type はブロックには使えません（ブロック自体に線種はありません）",
     "--type does not apply to block references, which have no line type of their own"},
    {CliText::kInsideBlocksAlone, "--inside-blocks はブロック内の要素を全て表示します。--type と --kind は使えません",
     "--inside-blocks lists every element inside blocks; --type and --kind do not apply"},
    {CliText::kStdinForWindow, "ウィンドウは標準入力（-）を開けません。コマンドでは使えます（tovrin tally -）",
     "the window cannot open standard input (-); the commands can (tovrin tally -)"},
    {CliText::kNoDisplay, "ウィンドウを開く画面がありません。コマンドは画面なしで使えます",
     "no display for the window; the commands work without one"},
    {CliText::kExcludes, "{0} と {1} は一緒に使えません", "{0} and {1} do not go together"},
    {CliText::kReportWhere, "-o OUT.pdf か --printer NAME を指定します", "-o OUT.pdf or --printer NAME is missing"},

    {CliText::kCannotRead, "{0} を読めません: {1}", "cannot read {0}: {1}"},
    {CliText::kCannotWrite, "{0} に書き込めません: {1}", "cannot write {0}: {1}"},
    {CliText::kCannotWriteStdout, "標準出力に書き込めません: {0}", "cannot write standard output: {0}"},
    {CliText::kCannotPrint, "{0} で印刷できません: {1}", "cannot print on {0}: {1}"},
    {CliText::kNoSuchPrinter, "その名前のプリンターはありません", "no printer of that name"},
    {CliText::kPrinterUnusable, "プリンターを使えません", "the printer cannot be used"},
    {CliText::kPrinterError, "プリンターがエラーを返しました", "the printer reported an error"},
    {CliText::kCannotWriteStdoutBare, "標準出力に書き込めません", "cannot write standard output"},
    {CliText::kStandardInput, "標準入力", "standard input"},
    {CliText::kNoMemory, "メモリが足りません", "not enough memory"},
    {CliText::kIsFolder, "フォルダです", "Is a directory"},
    {CliText::kNotRegularFile, "ファイルではありません", "not a regular file"},
    {CliText::kNoMemoryRest, "メモリが足りません。残りは読んでいません",
     "not enough memory; the rest of the file was not read"},
    {CliText::kTooManyRest, "要素が {0} 個を超えます。残りは読んでいません",
     "more than {0} elements; the rest of the file was not read"},
    {CliText::kEndsMidLine, "ファイルが行の途中で終わっています", "the file ends in the middle of a line"},
    {CliText::kNotASelection, "{0} は Jw_cad の選択図形ファイルではありません", "{0}: not a Jw_cad selection"},

    {CliText::kCheckNone, "{0}: SXFユーザー線種はありません", "{0}: no SXF user line types"},
    {CliText::kCheckFound, "{0}: SXFユーザー線種の要素が {1} 個（{2}）",
     "{0}: {1} elements in SXF user line types ({2})"},
    {CliText::kCheckFoundOne, "{0}: SXFユーザー線種の要素が 1 個（{2}）",
     "{0}: 1 element in SXF user line types ({2})"},
    {CliText::kCheckAlsoInside, "、ブロック内に {0} 個（{1}）", ", {0} elements in SXF user line types inside blocks ({1})"},
    {CliText::kCheckAlsoInsideOne, "、ブロック内に 1 個（{1}）", ", 1 element in SXF user line types inside blocks ({1})"},
    {CliText::kCheckOnlyInside, "{0}: SXFユーザー線種の要素がブロック内に {1} 個（{2}）",
     "{0}: {1} elements in SXF user line types inside blocks ({2})"},
    {CliText::kCheckOnlyInsideOne, "{0}: SXFユーザー線種の要素がブロック内に 1 個（{2}）",
     "{0}: 1 element in SXF user line types inside blocks ({2})"},
    {CliText::kCheckBlocksLine, "。{0}", "; {0}"},
    {CliText::kCheckNoElements, "{0}: 選択図形がありません", "{0}: 0 elements"},
    {CliText::kCheckCannotRead, "{0}: 読めません: {1}", "{0}: cannot read: {1}"},
    {CliText::kCheckSkipped, "。読めない行 {0}（最初は {1} 行目）", "; {0} unreadable lines (the first is line {1})"},
    {CliText::kCheckSkippedOne, "。読めない行 1（最初は {1} 行目）", "; 1 unreadable line (the first is line {1})"},
    {CliText::kCheckCutShort, "。最後まで読めませんでした: {0}", "; read cut short: {0}"},

    {CliText::kHelpAbout, "Jw_cad の選択範囲（JWC_TEMP.TXT）の SXF ユーザー線種（17～32）を探します。",
     "Finds the SXF user line types (17 to 32) in a Jw_cad selection (JWC_TEMP.TXT)."},
    {CliText::kHelpUsage, "使い方:", "Usage:"},
    {CliText::kHelpUsageWindow, "ウィンドウを FILE で開きます（無ければプログラムの隣の JWC_TEMP.TXT）",
     "open the window on FILE (without one: JWC_TEMP.TXT beside the program)"},
    {CliText::kHelpUsageCommand, "コマンドを実行します（tovrin COMMAND --help でその使い方）",
     "run a command (tovrin COMMAND --help tells its options)"},
    {CliText::kHelpUsageVersion, "バージョンを表示します", "print the version"},
    {CliText::kHelpCommands, "コマンド:", "Commands:"},
    {CliText::kHelpArguments, "引数:", "Arguments:"},
    {CliText::kHelpOptions, "オプション:", "Options:"},
    {CliText::kHelpOptionHelp, "この使い方を表示します", "print this help"},
    {CliText::kHelpOptionVersion, "バージョンを表示します", "print the version"},
    {CliText::kHelpCommandHelp, "このコマンドの使い方を表示します", "print the help of this command"},
    {CliText::kHelpExitCodes,
     "終了コード: 0 正常（check: SXF ユーザー線種なし）、1 check で見つかった、2 引数の誤り、\n"
     "3 ファイルを読めない・書けない、Jw_cad の選択図形ファイルではない、メモリ不足、\n"
     "4 check で見つからなかったが、調べられなかった所がある（ブロックの中、読めない行、途中まで）。\n"
     "check は複数のファイルのうち最も重いものを返します（1、3、4、0 の順）。",
     "Exit codes: 0 done (check: no SXF user line types), 1 check found some, 2 usage error,\n"
     "3 a file could not be read or written, is no Jw_cad selection, or memory ran out,\n"
     "4 check found none but could not inspect everything (block insides, unreadable lines,\n"
     "a read cut short). Over several files check exits with the most serious: 1, 3, 4, 0."},
    {CliText::kHelpFile, "選択範囲のファイル（JWC_TEMP.TXT）。- で標準入力",
     "the selection file (JWC_TEMP.TXT); - reads standard input"},
    {CliText::kHelpFiles, "選択範囲のファイル（いくつでも）。- で標準入力",
     "the selection files (any number); - reads standard input"},
    {CliText::kHelpFormatText, "text（表、既定）、csv、json", "text (a table, the default), csv or json"},
    {CliText::kHelpTally, "SXF ユーザー線種 17～32 の数を種類別に表にします",
     "print the count of SXF user line types 17 to 32 by kind of element"},
    {CliText::kHelpList, "SXF ユーザー線種の要素を、ウィンドウの順に一つずつ表示します",
     "print every element in an SXF user line type, one row each, in the window's order"},
    {CliText::kHelpListType, "この SXF ユーザー線種（17～32）だけ", "only this SXF user line type (17 to 32)"},
    {CliText::kHelpListKind,
     "この種類だけ: segment、circle、arc、ellipse、elliptic-arc、dimension（表の見出し 線分・円… も可）、"
     "block（ブロック）",
     "only this kind: segment, circle, arc, ellipse, elliptic-arc, dimension (or the table's "
     "header), or block for the block references"},
    {CliText::kHelpListInsideBlocks,
     "代わりに、参照されているブロック定義の中の要素を定義ごとに一度ずつ（定義、配置、定義の座標と最初の配置での値）",
     "the elements inside the referenced block definitions instead, each definition once: the "
     "definition, its placements, the fields in its coordinates and at its first placement"},
    {CliText::kHelpTypes, "使われている全ての線種を、区分と種類別の数とともに表示します",
     "print every line type the selection uses, with its group and counts by kind"},
    {CliText::kHelpCheck, "ファイルごとに SXF ユーザー線種があるかを一行で表示します（あれば終了コード 1）",
     "say for each file whether it uses SXF user line types; exit 1 when any does"},
    {CliText::kHelpExport, "図面データ全体を JSON で出力します", "write the whole drawing data as JSON"},
    {CliText::kHelpPick, "X Y のクリックで見つかる要素を表示します: 「種類 番号 x y」または none",
     "print the element a click at X Y finds: \"kind index x y\" or \"none\""},
    {CliText::kHelpPickX, "点の x（図面の単位。list や表示の座標と同じ）",
     "x of the point, in the drawing's units (as list prints them)"},
    {CliText::kHelpPickY, "点の y", "y of the point"},
    {CliText::kHelpPickTol, "探す四角の半分の大きさ（同じ単位、既定 1）",
     "half size of the square searched, in the same units (default 1)"},
    {CliText::kHelpPickViewUnits, "X、Y、T と表示する点を表示の単位（レイヤグループの縮尺で割った値）にします",
     "X, Y, T and the point printed in view units (divided by the layer group's scale)"},
    {CliText::kHelpRender, "選択範囲を印とともに、ウィンドウが最初に見せるとおりに描きます",
     "draw the selection with its marks as the window first shows it"},
    {CliText::kHelpRenderOut, "書く画像: .png、.svg、.pdf。- で標準出力",
     "the picture to write: .png, .svg or .pdf, or - for standard output"},
    {CliText::kHelpRenderFormat, "png、svg、pdf（OUT の名前によらず。-o - のときは必要）",
     "png, svg or pdf, whatever OUT's name (needed with -o -)"},
    {CliText::kHelpRenderSize, "描く大きさ（ピクセル、各 1～10000、既定 1024x768）",
     "the picture's size in pixels, each side 1 to 10000 (default 1024x768)"},
    {CliText::kHelpRenderWindow, "図面のこの範囲（図面の単位。list の座標と同じ）を画像に合わせて描きます",
     "draw this rectangle of the drawing (in the drawing's units, as list prints them) fitted "
     "to the picture"},
    {CliText::kHelpRenderViewUnits, "--window を表示の単位（レイヤグループの縮尺で割った値）で指定します",
     "--window in view units (divided by the current layer group's scale)"},
    {CliText::kHelpRenderTrace, "画像を書かず、描画の呼び出しを一行ずつ表示します",
     "print one line per canvas call instead of writing OUT"},
    {CliText::kHelpReport, "検査記録（図面と印と表の 1 ページ）を PDF に書くか、印刷します",
     "write the check record: one page with the drawing, its marks and its tables, as PDF or on a "
     "printer"},
    {CliText::kHelpReportFile, "選択範囲のファイル（JWC_TEMP.TXT）か図面（.jww）。- で標準入力",
     "the selection file (JWC_TEMP.TXT) or a drawing (.jww); - reads standard input"},
    {CliText::kHelpReportOut, "書く PDF ファイル", "the PDF file to write"},
    {CliText::kHelpReportPrinter, "代わりにこのプリンターで印刷します", "print on this printer instead"},
    {CliText::kHelpReportPaper, "a4（既定）か a3", "a4 (the default) or a3"},
    {CliText::kHelpReportOrientation, "landscape（横、既定）か portrait（縦）",
     "landscape (the default) or portrait"},
};

// True when row i carries the key whose numeric value is i, for every i, and there are exactly
// kCount rows. Swapping the rows of kMissing and kNeedsValue, for example, makes it false at the
// first of the two and stops the build. A new key therefore needs its row at the same place in the
// table as in the enum.
constexpr bool RowsInKeyOrder() {
  // The loop walks only the rows that exist, so without this test a row left out at the very end
  // would go unnoticed.
  if (std::size(kRows) != static_cast<size_t>(CliText::kCount)) return false;
  for (size_t i = 0; i < std::size(kRows); ++i) {
    if (static_cast<size_t>(kRows[i].key) != i) return false;
  }
  return true;
}
// SayIn relies on this: it indexes kRows by the key's value with no search and no check of its own
// at run time.
static_assert(RowsInKeyOrder(), "one row per CliText, in the order of the enum");

// The one place the process keeps its language. It is empty until CurrentCliLanguage or
// SetCliLanguage fills it, and it is returned by reference so that both can write to it. Being a
// local static, it is constructed on first use and does not depend on the initialization order of
// other globals.
std::optional<CliLanguage>& ChosenLanguage() {
  static std::optional<CliLanguage> language;
  return language;
}

// Japanese words for the reasons of the C library a user meets; the rest keep the system's.
struct ErrnoWords {
  int code;
  const char* ja;
};
// Searched from the top, so the first match wins and the order has no other effect. Several codes
// may share the same words, as EACCES and EPERM do. The codes inside #ifdef are not defined on
// every platform. A code without a row keeps the system's own wording.
constexpr ErrnoWords kErrnoWords[] = {
    {ENOENT, "ファイルがありません"},
    {EACCES, "許可がありません"},
    {EPERM, "許可がありません"},
    {EISDIR, "フォルダです"},
    {ENOTDIR, "パスの途中がフォルダではありません"},
    {ENOSPC, "ディスクに空きがありません"},
#ifdef EDQUOT
    {EDQUOT, "ディスクの割り当てを超えました"},
#endif
    {EROFS, "書き込めないファイルシステムです"},
    {EPIPE, "パイプが閉じられました（Broken pipe）"},
    {EIO, "入出力エラーです"},
    {ENOMEM, "メモリが足りません"},
    {EMFILE, "開いているファイルが多すぎます"},
    {ENFILE, "開いているファイルが多すぎます"},
    {ENAMETOOLONG, "名前が長すぎます"},
#ifdef ELOOP
    {ELOOP, "リンクが多すぎます"},
#endif
    {EEXIST, "既にあります"},
    {EFBIG, "ファイルが大きすぎます"},
    {EBUSY, "使用中です"},
#ifdef ETXTBSY
    {ETXTBSY, "使用中です"},
#endif
    {EBADF, "開いていないファイルです"},
    {EINVAL, "引数が正しくありません"},
    {ENXIO, "装置がありません"},
    {ENODEV, "装置がありません"},
};

}  // namespace

// Accepts the language code "ja" alone or followed by a separator: "ja", "ja_JP.UTF-8" and "ja-JP"
// pass, while "jam" fails on its third letter. The comparison is case sensitive, and an empty name
// gives false.
bool LocaleIsJapanese(std::string_view locale) {
  if (!locale.starts_with("ja")) return false;
  // The prefix test above guarantees at least two characters, so once the size is known not to be
  // 2, locale[2] exists. The size test has to come first.
  return locale.size() == 2 || locale[2] == '_' || locale[2] == '.' || locale[2] == '@' || locale[2] == '-';
}

CliLanguage CliLanguageOfUser() {
#ifdef _WIN32
  // Here the system is asked for the user's language, and the environment variables read in the
  // other branch play no part.
  return win32::UserLanguageIsJapanese() ? CliLanguage::kJapanese : CliLanguage::kEnglish;
#else
  // The order is the POSIX precedence for messages: LC_ALL overrides LC_MESSAGES, which overrides
  // LANG.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset, and the search goes on to the next one.
    if (value != nullptr && *value != '\0') {
      // The first variable with a value decides, even when it is not Japanese: LC_ALL=C with
      // LANG=ja_JP.UTF-8 gives English, because LANG is never reached.
      return LocaleIsJapanese(value) ? CliLanguage::kJapanese : CliLanguage::kEnglish;
    }
  }
  return CliLanguage::kEnglish;
#endif
}

// Looks the language up at most once and then keeps it, so a later change to the environment has
// no effect and messages do not switch language halfway through a run.
CliLanguage CurrentCliLanguage() {
  std::optional<CliLanguage>& chosen = ChosenLanguage();
  // A language stored earlier by SetCliLanguage skips the lookup altogether.
  if (!chosen) chosen = CliLanguageOfUser();
  return *chosen;
}

// Replaces whatever was chosen or detected before. Strings already returned by Say are copies and
// keep their language.
void SetCliLanguage(CliLanguage language) { ChosenLanguage() = language; }

// Builds the message in a single pass over the wording. Inserted arguments are not scanned again,
// so a file named "{1}" appears as it is. With kBadValue, English and the arguments "--type" and
// "40", "{0} does not take {1}" becomes "--type does not take 40". The key must be a real message:
// kCount would index one past the last row. The arguments need to live only for the call, as the
// result owns its text.
std::string SayIn(CliLanguage language, CliText key, std::initializer_list<std::string_view> args) {
  const Row& row = kRows[static_cast<size_t>(key)];
  const std::string_view text = language == CliLanguage::kJapanese ? row.ja : row.en;
  std::string out;
  // The extra 32 bytes only leave room for short arguments; longer ones make the string grow.
  out.reserve(text.size() + 32);
  for (size_t i = 0; i < text.size(); ++i) {
    // A placeholder is exactly three characters: a brace, one digit, a brace. The length test
    // keeps both lookaheads inside the text, and a brace that does not fit the pattern is copied
    // like any other character.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') {
      const auto n = static_cast<size_t>(text[i + 1] - '0');
      // A placeholder without an argument vanishes from the output. An argument without a
      // placeholder is ignored, which lets a singular wording such as kCheckFoundOne use {0} and
      // {2} and skip the count in {1}.
      if (n < args.size()) out += *(args.begin() + n);
      // Two here and one from the loop's own increment step over all three characters.
      i += 2;
      continue;
    }
    // Copying byte by byte is fine for Japanese in UTF-8, where every byte of a multibyte
    // character is 0x80 or above and cannot be mistaken for a brace.
    out += text[i];
  }
  return out;
}

// The first call may also settle the language for the rest of the process, through
// CurrentCliLanguage.
std::string Say(CliText key, std::initializer_list<std::string_view> args) {
  return SayIn(CurrentCliLanguage(), key, args);
}

// For callers that have only the error's text and not its code. In Japanese it works backwards,
// comparing the text with what strerror says for each listed code. The whole text must match, so
// words with a prefix or an unlisted reason come back unchanged, as they do in English.
std::string SystemReason(std::string_view systemWords) {
#ifndef _WIN32
  // The C library speaks English here (the program never sets a locale): the words are matched
  // to their code to say them in Japanese.
  if (CurrentCliLanguage() == CliLanguage::kJapanese) {
    for (const ErrnoWords& w : kErrnoWords) {
      if (systemWords == std::strerror(w.code)) return w.ja;
    }
  }
#endif
  // On Windows the system's words come in the user's language already (win32::SystemMessage).
  return std::string(systemWords);
}

// The counterpart of SystemReason for callers that still have the code. It compares numbers
// instead of words, so the Japanese table is used on Windows too.
std::string ErrnoReason(int code) {
  if (CurrentCliLanguage() == CliLanguage::kJapanese) {
    for (const ErrnoWords& w : kErrnoWords) {
      if (w.code == code) return w.ja;
    }
  }
  // Reached in English, and in Japanese for a code without a row. The words are copied into the
  // returned string at once, because a later strerror call may reuse its buffer.
  return std::strerror(code);
}

}  // namespace tovrin
