#include "platform/definicoes.h"

#include <QSettings>

#include "platform/programfolder.h"

namespace plat {

QVariant definicao(const QString& chave, const QVariant& padrao) {
  const QSettings s(resolvePath(QString::fromLatin1(kFicheiroDefinicoes)), QSettings::IniFormat);
  return s.value(chave, padrao);
}

QString definicaoTexto(const QString& chave, const QString& padrao) {
  const QVariant v = definicao(chave);
  const QString text = (v.userType() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                                : v.toString())
                           .trimmed();
  return text.isEmpty() ? padrao : text;
}

void gravarDefinicao(const QString& chave, const QVariant& valor) {
  QSettings s(resolvePath(QString::fromLatin1(kFicheiroDefinicoes)), QSettings::IniFormat);
  s.setValue(chave, valor);
}

}  // namespace plat
