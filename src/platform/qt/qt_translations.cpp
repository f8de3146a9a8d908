#include "platform/qt/qt_translations.h"

#include <QLibraryInfo>
#include <QTranslator>
#include <QVariant>

namespace tovrin {

bool InstallQtTranslations(QCoreApplication& app) {
  // Once per application: a second window of the same run (a test's) finds it there.
  if (app.property("tovrinQtTranslations").toBool()) return true;
  auto* translator = new QTranslator(&app);  // lives as long as the application
  if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  if (!QCoreApplication::installTranslator(translator)) return false;
  app.setProperty("tovrinQtTranslations", true);
  return true;
}

}  // namespace tovrin
