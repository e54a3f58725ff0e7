#include "platform/fonts.h"

#include <QFont>
#include <QStringList>

namespace plat {

void registerFontSubstitutions() {
  struct Sub {
    const char* windows;
    const char* here;
  };
  static const Sub subs[] = {
      {"Arial", "Liberation Sans"},
      {"Arial Narrow", "Liberation Sans Narrow"},
      {"Helvetica", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Microsoft Sans Serif", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Times", "Liberation Serif"},
      {"MS Serif", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"Courier", "Liberation Mono"},
      {"Verdana", "DejaVu Sans"},
      {"Tahoma", "DejaVu Sans"},
      {"Segoe UI", "DejaVu Sans"},
      {"Lucida Console", "DejaVu Sans Mono"},
  };
  for (const Sub& s : subs)
    QFont::insertSubstitutions(QString::fromLatin1(s.windows),
                               {QString::fromLatin1(s.here), QStringLiteral("DejaVu Sans")});
}

}  // namespace plat
