#include "backup/ficheiros/registobackup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/counters.h"
#include "platform/fdwrite.h"
#include "platform/errosistema.h"
#include "platform/ficheiroestado.h"
#include "platform/listagempasta.h"

namespace copias {

namespace {

// A write failure of `caminho` in `pasta`: a missing folder is 76, else the errno's number.
FalhaFicheiro falhaEscrita(int err, const QString& caminho, const QString& pasta) {
  FalhaFicheiro f = FalhaFicheiro::doErrno(err, caminho);
  if ((err == ENOENT || err == ENOTDIR) && !QFileInfo(pasta).isDir()) f.numero = erros::kPastaNaoExiste;
  return f;
}

// Writes bytes at offset 0 of the file (created when missing), flushed; never shortens it.
// A link in its place is refused: the record never lands in the file it points to.
FalhaFicheiro gravarInicio(const QString& caminho, const QString& pasta, const QByteArray& bytes) {
  const QByteArray nativo = plat::nomeParaSistema(caminho);
  // O_NONBLOCK: a FIFO in its place opens at once, to be refused, instead of waiting.
  const int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) return falhaEscrita(errno, caminho, pasta);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return falhaEscrita(err, caminho, pasta);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return {erros::kCaminho, caminho, QStringLiteral("não é um ficheiro normal")};
  }
  int err = plat::writeAllAt(fd, 0, bytes.constData(), bytes.size()) ? 0 : errno;
  if (err == 0) err = plat::syncDescriptor(fd);  // through the platform's flush, which tests can fail
  bool ok = err == 0;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  return ok ? FalhaFicheiro{} : falhaEscrita(err, caminho, pasta);
}

}  // namespace

// An existing entry of the folder named `nome` in any letter case, else the name as given:
// the files were named on a system that did not tell case apart.
QString entradaSemCaixa(const QString& pasta, const QString& nome) {
  const QDir d(pasta);
  struct stat st {};
  if (::lstat(plat::nomeParaSistema(d.filePath(nome)).constData(), &st) == 0) return d.filePath(nome);
  const int fd = ::open(plat::nomeParaSistema(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return d.filePath(nome);
  QString r = d.filePath(nome);
  for (const QByteArray& b : plat::listarPasta(fd).nomes) {
    const QString n = plat::nomeDoSistema(b);
    // Files only: a folder of another spelling is no entry for the name.
    if (n.compare(nome, Qt::CaseInsensitive) == 0 && !(::fstatat(fd, b.constData(), &st, 0) == 0 && S_ISDIR(st.st_mode))) {
      r = d.filePath(n);
      break;
    }
  }
  ::close(fd);
  return r;
}

RegBackupLst novoRegBackupLst(qint16 numDisco, qint16 totalDiscos, qint64 totalBytes, const QDateTime& agora) {
  RegBackupLst r;
  r.NumDisco = numDisco;
  r.Reservado = 0;
  r.TotalDiscos = totalDiscos;
  r.TotalBytes = double(totalBytes);
  r.Data = agora.date().toString(QStringLiteral("dd-MM-yyyy"));
  r.Hora = agora.time().toString(QStringLiteral("hh:mm"));
  return r;
}

qint16 estimativaDisquetes(qint64 bytes) { return estimativaSuportes(bytes, kBytesPorDisquete); }

qint16 estimativaSuportes(qint64 bytes, qint64 porSuporte) {
  if (bytes <= 0) return 0;
  porSuporte = std::max<qint64>(porSuporte, 32768);
  const qint64 n = bytes / porSuporte + (bytes % porSuporte != 0);
  return qint16(std::min<qint64>(n, 32767));
}

QString caminhoBackupLst(const QString& pasta) { return entradaSemCaixa(pasta, QString::fromLatin1(kBackupLst)); }

FalhaFicheiro gravarBackupLst(const QString& pasta, const RegBackupLst& r) {
  return gravarInicio(caminhoBackupLst(pasta), pasta, kRegBackupLst.encode(r));
}

std::optional<RegBackupLst> lerBackupLst(const QString& pasta, FalhaFicheiro* falha) {
  const QString caminho = caminhoBackupLst(pasta);
  // A link, a FIFO or a device in its place is refused by name, never waited on.
  const plat::LeituraEstado l = plat::lerFicheiroEstado(caminho);
  if (l.erro != 0) {
    if (falha) *falha = falhaEstado(l, caminho);
    return std::nullopt;
  }
  QByteArray b = l.bytes.left(kRegBackupLst.length());
  b.append(QByteArray(kRegBackupLst.length() - b.size(), '\0'));
  if (falha) *falha = {};
  return kRegBackupLst.decode(b);
}

QString nomePastaCopia(int n) {
  return QStringLiteral("Cópia de Segurança ") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString pastaCopiaPadrao(const QString& pastaPrograma, int n) {
  return QDir(pastaPrograma).filePath(nomePastaCopia(n));
}

int ultimaCopia(const QString& pastaPrograma, FalhaFicheiro* falha) {
  if (falha) *falha = {};
  const QString caminho = entradaSemCaixa(pastaPrograma, QString::fromLatin1(kSequenciaCopias));
  const plat::LeituraEstado l = plat::lerFicheiroEstado(caminho);
  if (l.erro != 0) {
    if (falha && l.existe()) *falha = falhaEstado(l, caminho);
    return 0;
  }
  const double v = plat::RegContadorVariant::decode(l.bytes.left(plat::kCounterRecordLength)).value;
  if (!std::isfinite(v) || v < 0 || v > 32767) return 0;
  return int(v);
}

namespace {
int seguinte(int ultima) { return (ultima + 1 < 1 || ultima + 1 > kCopiasNaSequencia) ? 1 : ultima + 1; }
}  // namespace

int proximaCopia(const QString& pastaPrograma) { return seguinte(ultimaCopia(pastaPrograma)); }

int avancarSequencia(const QString& pastaPrograma, const QDate& hoje, FalhaFicheiro* falha) {
  FalhaFicheiro lida;
  const int ultima = ultimaCopia(pastaPrograma, &lida);
  if (lida) {
    if (falha) *falha = lida;
    return 0;
  }
  const int n = seguinte(ultima);
  const QString caminho = entradaSemCaixa(pastaPrograma, QString::fromLatin1(kSequenciaCopias));
  const QByteArray bytes = plat::RegContadorVariant::encode(n) + plat::RegContadorVariant::encode(hoje.month());
  const FalhaFicheiro f = gravarInicio(caminho, pastaPrograma, bytes);
  if (falha) *falha = f;
  return f ? 0 : n;
}

}  // namespace copias
