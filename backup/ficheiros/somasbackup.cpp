#include "backup/ficheiros/somasbackup.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include "backup/ficheiros/passos.h"
#include "backup/ficheiros/registobackup.h"
#include "platform/errosistema.h"
#include "platform/ficheiroestado.h"
#include "platform/recordfile.h"

namespace copias {

namespace {
// No file is longer, and lengths added up stay far from overflowing.
constexpr qint64 kTamanhoMaximo = qint64(1) << 62;
}  // namespace

bool ficheiroDoRegisto(const QString& nome) {
  return nome.compare(QLatin1String(kBackupLst), Qt::CaseInsensitive) == 0 ||
         nome.compare(QLatin1String(kSomasBackup), Qt::CaseInsensitive) == 0;
}

QByteArray textoSomas(const QList<SomaFicheiro>& somas) {
  // One line a file: digest, length, the name's bytes percent-encoded (no blank or line break
  // in it; a name that is not UTF-8 keeps its bytes).
  QByteArray texto;
  for (const SomaFicheiro& s : somas)
    texto += s.soma + ' ' + QByteArray::number(s.tamanho) + ' ' + nativo(s.nome).toPercentEncoding() + '\n';
  return texto;
}

FalhaFicheiro gravarSomas(const QString& pasta, const QList<SomaFicheiro>& somas) {
  return regravar(QDir(pasta).filePath(QString::fromLatin1(kSomasBackup)), textoSomas(somas));
}

std::optional<QList<SomaFicheiro>> lerSomas(const QString& pasta, FalhaFicheiro* falha, QString* lido) {
  const QString caminho = entradaSemCaixa(pasta, QString::fromLatin1(kSomasBackup));
  if (lido) *lido = caminho;
  // A link, a FIFO or a file far beyond a list of ours is refused by name, never waited on.
  const plat::LeituraEstado l = plat::lerFicheiroEstado(caminho);
  if (l.erro != 0) {
    if (falha) *falha = falhaEstado(l, caminho);
    return std::nullopt;
  }
  if (falha) *falha = {};
  return somasDoTexto(l.bytes);
}

QList<SomaFicheiro> somasDoTexto(const QByteArray& texto) {
  QList<SomaFicheiro> r;
  for (const QByteArray& linha : texto.split('\n')) {
    const QList<QByteArray> partes = linha.split(' ');
    if (partes.size() != 3 || partes[0].isEmpty()) continue;
    bool ok = false;
    const qint64 tamanho = partes[1].toLongLong(&ok);
    if (!ok || tamanho < 0 || tamanho > kTamanhoMaximo) continue;
    r.append({plat::nomeDoSistema(QByteArray::fromPercentEncoding(partes[2])), tamanho, partes[0]});
  }
  return r;
}

const SomaFicheiro* procurarSoma(const QList<SomaFicheiro>& somas, const QString& nome) {
  for (const SomaFicheiro& s : somas)
    if (s.nome == nome) return &s;
  return nullptr;
}

}  // namespace copias
