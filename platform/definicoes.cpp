/*
 * Reads and writes the program's settings in one INI file, whose path resolvePath gives. Each call
 * opens its own QSettings, so no state is kept here between calls. gravarDefinicao returns an
 * empty string on success, otherwise the path and a reason.
 */
#include "platform/definicoes.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include "platform/programfolder.h"
#include "platform/errosistema.h"

namespace plat {

QVariant definicao(const QString& chave, const QVariant& padrao) {
  const QSettings s(resolvePath(QString::fromLatin1(kFicheiroDefinicoes)), QSettings::IniFormat);
  return s.value(chave, padrao);
}

QString definicaoTexto(const QString& chave, const QString& padrao) {
  const QVariant v = definicao(chave);
  // QSettings reads an unquoted comma in an INI value as a list separator, so the parts are joined
  // again.
  const QString text = (v.userType() == QMetaType::QStringList ? v.toStringList().join(QLatin1Char(','))
                                                                : v.toString())
                           .trimmed();
  return text.isEmpty() ? padrao : text;
}

bool temDefinicao(const QString& chave) {
  const QSettings s(resolvePath(QString::fromLatin1(kFicheiroDefinicoes)), QSettings::IniFormat);
  return s.contains(chave);
}

QString gravarDefinicao(const QString& chave, const QVariant& valor) {
  const QString caminho = resolvePath(QString::fromLatin1(kFicheiroDefinicoes));
  QSettings s(caminho, QSettings::IniFormat);
  s.setValue(chave, valor);
  // Forces the write now, so that status() can report its failure.
  s.sync();
  if (s.status() == QSettings::NoError) return {};
  // The file is rewritten through a new file beside it: that is what failed.
  QString razao = QStringLiteral("erro de escrita");
  // Tries to create a file in the same folder to learn the system's reason; the object removes it
  // on destruction.
  QTemporaryFile teste(QFileInfo(caminho).absolutePath() + QStringLiteral("/Calvenor2017.XXXXXX"));
  if (!teste.open()) razao = plat::razaoFicheiro(teste);
  else if (QFileInfo(caminho).exists() && !QFileInfo(caminho).isWritable())
    razao = QStringLiteral("Permission denied");
  return caminho + QStringLiteral(": ") + razao;
}

}  // namespace plat
