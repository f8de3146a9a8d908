/*
 * Checks the result of InstallQtTranslations against the presence of Qt's Japanese catalogue, then
 * looks up one dialog string through the application.
 */
#include "platform/qt/qt_translations.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

namespace tovrin {
namespace {

TEST(QtTranslations, QtsOwnDialogsSpeakJapaneseWhereTheSystemHasTheTranslation) {
  const bool present = QFileInfo::exists(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                                             .filePath(QStringLiteral("qtbase_ja.qm")));
  // Runs before the skip, so that a missing catalogue is also checked: the call must then return
  // false.
  EXPECT_EQ(InstallQtTranslations(*QCoreApplication::instance()), present);
  if (!present) GTEST_SKIP() << "qtbase_ja.qm is not installed (qt6-translations-l10n)";
  EXPECT_TRUE(InstallQtTranslations(*QCoreApplication::instance())) << "a second time";
  const QString saveAs = QCoreApplication::translate("QFileDialog", "Save As");
  // translate() hands back the source text when no installed translator has the string.
  EXPECT_NE(saveAs, QStringLiteral("Save As"));
  EXPECT_TRUE(saveAs.contains(QStringLiteral("保存"))) << saveAs.toStdString();
}

}  // namespace
}  // namespace tovrin
