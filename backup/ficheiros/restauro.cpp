#include "backup/ficheiros/restauro.h"
#include "backup/ficheiros/passos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "backup/ficheiros/somasbackup.h"
#include "platform/errosistema.h"
#include "platform/estadocopias.h"
#include "platform/fdwrite.h"
#include "platform/ficheiroestado.h"
#include "platform/listagempasta.h"
#include "platform/recordfile.h"
#include "platform/programfolder.h"
#include "platform/resumo.h"

namespace copias {

namespace {

// A folder held open, so that every file of it is opened in the same folder.
struct Pasta {
  int fd = -1;
  ~Pasta() { fechar(); }
  FalhaFicheiro abrir(const QString& caminho) {
    fechar();
    fd = ::open(nativo(caminho).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return fd < 0 ? FalhaFicheiro::doErrno(errno, caminho) : FalhaFicheiro{};
  }
  void fechar() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

// The first chunk of a segment is the remainder of its length, then whole blocks.
template <class F>
void emBlocos(qint64 L, F&& f, qint64 bloco = kBlocoCopia) {
  qint64 pos = 0;
  qint64 n = L % kBlocoCopia;
  while (pos < L) {
    if (n == 0) n = std::min(bloco, L - pos);
    if (!f(pos, n)) return;
    pos += n;
    n = 0;
  }
}

// A file opened for appending at its end (created when missing); a link is refused.
struct Acrescento {
  int fd = -1;
  QString caminho;
  qint64 inicio = 0;
  ~Acrescento() {
    if (fd >= 0) ::close(fd);
  }
  FalhaFicheiro abrir(const QString& c) {
    caminho = c;
    if (fd >= 0) ::close(fd);
    fd = ::open(nativo(c).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return FalhaFicheiro::doErrno(errno, c);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return FalhaFicheiro::doErrno(errno, c);
    if (!S_ISREG(st.st_mode)) return {erros::kCaminho, c, QStringLiteral("Não é um ficheiro normal")};
    inicio = st.st_size;
    return {};
  }
  // At a fixed offset: a repeat writes the chunk over whatever part of it got through.
  FalhaFicheiro escreverEm(qint64 pos, const char* d, qint64 n) {
    if (!plat::writeAllAt(fd, pos, d, n)) return FalhaFicheiro::doErrno(errno, caminho);
    return {};
  }
  // Once only: a failed close leaves no descriptor to try again with.
  FalhaFicheiro fechar() {
    if (fd < 0) return {};
    const int r = ::close(fd);
    fd = -1;
    return r == 0 ? FalhaFicheiro{} : FalhaFicheiro::doErrno(errno, caminho);
  }
};

constexpr qint16 kInterrompido = 18;  // the user stopped the run

QString textoAbortado() { return QStringLiteral("Carregamento de dados abortado..."); }

// The recorded total as a count: a damaged value (not a number, negative, beyond any
// medium) counts as nothing rather than as an undefined conversion.
qint64 totalDoRegisto(const RegBackupLst& r) {
  const double t = r.TotalBytes;
  if (!std::isfinite(t) || t < 0 || t > 0x1p62) return 0;
  return qint64(t);
}

// Empties the staging folder of everything but folders; a link standing for it is refused.
FalhaFicheiro prepararPastaDisquete(const QString& pasta) {
  struct stat st {};
  if (::lstat(nativo(pasta).constData(), &st) != 0) {
    if (errno != ENOENT) return FalhaFicheiro::doErrno(errno, pasta);
    if (::mkdir(nativo(pasta).constData(), 0755) != 0) return FalhaFicheiro::doErrno(errno, pasta);
    return {};
  }
  if (!S_ISDIR(st.st_mode)) return {erros::kCaminho, pasta, QStringLiteral("Não é uma pasta")};
  Pasta p;
  if (FalhaFicheiro f = p.abrir(pasta)) return f;
  const plat::ListagemPasta l = plat::listarPasta(p.fd);
  if (l.erro) return FalhaFicheiro::doErrno(l.erro, pasta);
  for (const QByteArray& n : l.nomes) {
    if (::fstatat(p.fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) continue;
    if (::unlinkat(p.fd, n.constData(), 0) != 0) return FalhaFicheiro::doErrno(errno, QDir(pasta).filePath(plat::nomeDoSistema(n)));
  }
  return {};
}

}  // namespace

FalhaFicheiro juntarPeca(const QString& origem, const QString& destino, qint64* carregados, const ChamadasCopia& c) {
  struct stat st {};
  const bool continua = ::lstat(nativo(destino).constData(), &st) == 0;
  info(c, continua ? QStringLiteral("A Carregar ficheiro em modo Backup...") : QStringLiteral("A criar Buffer..."));
  Origem o;
  Acrescento d;
  FalhaFicheiro ultima;
  auto passo = [&](auto&& f) {
    return comRepeticao(c, [&] {
      ultima = f();
      return ultima;
    });
  };
  if (!passo([&] { return o.abrir(AT_FDCWD, origem, origem); })) return ultima;
  if (!passo([&] { return d.abrir(destino); })) return ultima;
  if (!continua) info(c, QStringLiteral("A ler o ficheiro..."));
  std::vector<char> buf(static_cast<size_t>(kBlocoCopia));
  Cedencia ceder(c);
  FalhaFicheiro fim;
  emBlocos(o.tamanho(), [&](qint64 pos, qint64 n) {
    if (!passo([&] { return o.ler(pos, buf.data(), n); }) ||
        !passo([&] { return d.escreverEm(d.inicio + pos, buf.data(), n); })) {
      fim = ultima;
      return false;
    }
    *carregados += n;
    if (c.progresso) c.progresso(*carregados);
    ceder();
    if (c.parar && c.parar()) {
      fim = {kInterrompido, destino, {}};
      return false;
    }
    return true;
  });
  if (fim) return fim;
  // A close that fails may have lost bytes written; a Retry would find nothing to close and
  // take it for success, so the piece fails.
  if (const FalhaFicheiro f = d.fechar()) {
    avisar(c, textoFalha(f));
    return f;
  }
  info(c, QStringLiteral("Leitura do Ficheiro Concluida..."));
  return {};
}

ResultadoLeitura lerDisquetes(Suporte& suporte, const QString& pastaPrograma, const ChamadasLeitura& c) {
  ResultadoLeitura r;
  r.pastaDisquete = QDir(pastaPrograma).filePath(QString::fromUtf8(kPastaDisquete));
  if (c.progresso) c.progresso(0);
  if (const FalhaFicheiro f = prepararPastaDisquete(r.pastaDisquete)) {
    avisar(c, textoFalha(f));
    return r;
  }
  Cedencia ceder(c);
  RegBackupLst reg;
  // A medium that is not ready: the user puts it in, or gives up ("abortado").
  auto pronto = [&](int d) {
    for (;;) {
      const FalhaFicheiro f = suporte.verificar();
      if (!f) return true;
      if (!perguntar(c, QStringLiteral("Introduza a Diskette no Leitor e Click OK..."))) {
        avisar(c, textoAbortado());
        r.fim = ResultadoLeitura::Abortado;
        return false;
      }
      suporte.suportePedido(d);
    }
  };
  // The check of medium d: it must hold a record bearing the number d.
  auto verificar = [&](int d) {
    for (;;) {
      info(c, QStringLiteral("A verificar a Diskette"));
      if (!pronto(d)) return false;
      FalhaFicheiro f;
      std::optional<RegBackupLst> lido = lerBackupLst(suporte.raiz(), &f);
      if (!lido && f.numero == erros::kNaoEncontrado) {
        avisar(c, QStringLiteral("A diskette que Introduziu não Contém uma Cópia Válida...\r A reposição será abortada..."));
        r.fim = ResultadoLeitura::SemCopia;
        return false;
      }
      info(c, QStringLiteral("A obter Relação da Cópia na Diskette"));
      if (lido)
        reg = *lido;
      else
        avisar(c, QString::number(f.numero) + QStringLiteral(" - ") + TextoErro(f.numero) + QLatin1Char('\r') + f.razao);
      if (c.registo) c.registo(reg);
      info(c, QStringLiteral("Diskette Nº") + QString::number(reg.NumDisco));
      if (reg.NumDisco == d) return true;
      if (!perguntar(c, QStringLiteral("A diskette que Introduziu não é a numero ") + QString::number(d) +
                            QStringLiteral("\rIntroduza a Diskette nº ") + QString::number(d) +
                            QStringLiteral(" e Click ok ..."))) {
        r.fim = ResultadoLeitura::Desistiu;
        return false;
      }
      suporte.suportePedido(d);
    }
  };

  if (!verificar(1)) return r;
  const int N = std::max<int>(1, reg.TotalDiscos);
  r.total = totalDoRegisto(reg);
  // The count set out on the record is an estimate: more media are asked for while the
  // bytes gathered fall short of the recorded total.
  // Once every recorded byte is in, no further medium is asked for: the count may be an
  // estimate above the media really used.
  auto falta = [&](int d) { return r.total > 0 ? r.carregados < r.total : d <= N; };
  auto completo = [&] { return r.total > 0 && r.carregados == r.total && r.falhados.isEmpty(); };
  for (int d = 1; d == 1 || falta(d); ++d) {
    if (!perguntar(c, QStringLiteral("Introduza a diskette nº") + QString::number(d))) break;
    suporte.suportePedido(d);
    if (!verificar(d)) {
      if (completo()) r.fim = ResultadoLeitura::Completo;
      return r;
    }
    r.total = totalDoRegisto(reg);
    FalhaFicheiro f;
    QStringList nomes;
    for (;;) {
      nomes = suporte.ficheiros(&f);
      if (!f) break;
      if (f.numero == erros::kNaoPreparado) {
        if (!pronto(d)) return r;
        continue;
      }
      // A medium in the drive whose root cannot be read: the error box, Retry reads it again.
      if (!repetir(c, f)) {
        avisar(c, textoAbortado());
        r.fim = ResultadoLeitura::Abortado;
        return r;
      }
    }
    for (const QString& nome : nomes) {
      if (c.disco) c.disco(reg.NumDisco);
      const QString destino = QDir(r.pastaDisquete).filePath(nome);
      if (c.ficheiro) c.ficheiro(suporte.caminho(nome), destino);
      if (nome == QLatin1String(kBackupLst)) continue;
      if (!nomeSeguro(nome)) {
        r.falhados << nome;
        continue;
      }
      const FalhaFicheiro fj = juntarPeca(suporte.caminho(nome), destino, &r.carregados, c);
      if (fj.numero == kInterrompido) {
        avisar(c, textoAbortado());
        r.fim = ResultadoLeitura::Abortado;
        return r;
      }
      if (fj && !r.falhados.contains(nome)) r.falhados << nome;
      if (c.ficheiroFeito) c.ficheiroFeito(r.carregados);
      ceder();
    }
  }
  r.fim = (r.carregados == r.total && r.falhados.isEmpty()) ? ResultadoLeitura::Completo
                                                            : ResultadoLeitura::BytesPerdidos;
  return r;
}

namespace {

constexpr const char* kPrefixoRestauro = ".restauro-";

}  // namespace

void limparRestauro(const QString& pasta) {
  QDir d(pasta);
  // A journal still waiting to be finished may claim them; one that cannot be looked for too.
  struct stat jst {};
  if (::lstat(nativo(d.filePath(QString::fromLatin1(plat::kJournalName))).constData(), &jst) == 0 || errno != ENOENT)
    return;
  // A folder that cannot be listed keeps them: they go at a later start.
  Pasta p;
  if (p.abrir(pasta)) return;
  for (const QByteArray& n : plat::listarPasta(p.fd).nomes) {
    struct stat st {};
    if (n.startsWith(kPrefixoRestauro) && ::fstatat(p.fd, n.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode))
      ::unlinkat(p.fd, n.constData(), 0);
  }
}

namespace {

QString novoRestauro(const QString& pasta, int* fd, FalhaFicheiro* f) {
  QByteArray modelo = nativo(QDir(pasta).filePath(QString::fromLatin1(kPrefixoRestauro) + QStringLiteral("XXXXXX")));
  *fd = ::mkostemp(modelo.data(), O_CLOEXEC);
  if (*fd < 0) {
    *f = FalhaFicheiro::doErrno(errno, pasta);
    return {};
  }
  return plat::nomeDoSistema(modelo);
}

// A file that is not the one the backup's checksum list names.
FalhaFicheiro falhaLista(const QString& origem) {
  return {52, origem, QStringLiteral("O ficheiro não é o que a cópia de segurança gravou")};
}

// A staged file and the file it replaces.
struct Troca {
  QString temp;
  QString destino;
  qint64 tamanho = 0;
  QByteArray resumo;
};

// What keeps a backup from being restored whole, found before anything is written: each
// file to restore must be a regular file of the backup (and, where the backup has its
// checksum list, be named there), every file the list names must be there at its length
// and named once, no two files may go to one program file, and a backup this program made
// must have its list.
QList<RecusaRestauro> conferirCopia(int pasta, const QStringList& nomes, const std::optional<QList<SomaFicheiro>>& somas,
                                    const std::optional<RegBackupLst>& registo, const QString& pastaPrograma) {
  QList<RecusaRestauro> recusas;
  const QString lista = QString::fromLatin1(kSomasBackup);
  // The run that wrote the list wrote the record with it: a list with a line taken out (a
  // file of the backup then unlisted, and not offered) no longer adds up to the record.
  if (somas) {
    qint64 total = 0;
    bool excede = false;
    QSet<QString> listados;
    for (const SomaFicheiro& s : *somas) {
      if (!excede) excede = __builtin_add_overflow(total, s.tamanho, &total);
      // A line written twice of the length of one taken out would still add up to the record.
      const QString chave = s.nome.toCaseFolded();
      if (listados.contains(chave))
        recusas.append({lista, QStringLiteral("nomeia o ficheiro %1 mais de uma vez").arg(s.nome)});
      listados.insert(chave);
    }
    if (excede)
      recusas.append({lista, QStringLiteral("os tamanhos que dá aos seus ficheiros somam mais do que um disco pode "
                                            "guardar")});
    if (!registo)
      recusas.append({QString::fromLatin1(kBackupLst), QStringLiteral("falta o registo da cópia de segurança, que a "
                                                                      "lista %1 acompanha").arg(lista)});
    else if (!excede && (!std::isfinite(registo->TotalBytes) || registo->TotalBytes != static_cast<double>(total)))
      recusas.append({lista, QStringLiteral("os seus ficheiros somam %1 bytes e o registo %2 diz %3")
                                 .arg(total)
                                 .arg(QString::fromLatin1(kBackupLst))
                                 .arg(QString::number(registo->TotalBytes, 'f', 0))});
  }
  if (!somas) {
    struct stat st {};
    if (::fstatat(pasta, plat::kMarcaCopiaDoPrograma, &st, AT_SYMLINK_NOFOLLOW) == 0)
      recusas.append({lista, QStringLiteral("a cópia de segurança foi feita por este programa e falta-lhe a lista "
                                            "dos seus ficheiros, sem a qual nada se pode conferir")});
    else if (errno != ENOENT)
      recusas.append({QString::fromLatin1(plat::kMarcaCopiaDoPrograma), plat::razaoSistema(errno)});
  }
  // A file of the backup as it stands now: a regular file, of the length its list gives.
  auto conferir = [&](const QString& nome, const SomaFicheiro* esperado) {
    struct stat st {};
    int err = 0;
    const int fd = abrirFicheiro(pasta, nome, &st, &err);
    if (fd < 0) {
      recusas.append({nome, razaoAbertura(err)});
      return;
    }
    ::close(fd);
    if (esperado && st.st_size != esperado->tamanho)
      recusas.append({nome, QStringLiteral("tem %1 bytes e a lista %2 diz %3").arg(qint64(st.st_size)).arg(lista).arg(esperado->tamanho)});
  };
  // The program folder's names are told apart without regard to case: two names of the
  // backup that differ only in it would both go to one file, and one would silently win.
  QHash<QString, QString> destinos;
  for (const QString& nome : nomes) {
    if (plat::isStateName(nome)) continue;  // never restored, named apart
    if (!nomeSeguro(nome)) {
      recusas.append({nome, QStringLiteral("não é o nome de um ficheiro desta pasta")});
      continue;
    }
    const QString chave = nome.toCaseFolded();
    if (const auto outro = destinos.constFind(chave); outro != destinos.cend()) {
      recusas.append({nome, QStringLiteral("iria para o mesmo ficheiro da pasta do programa que %1 (os nomes só "
                                           "diferem em maiúsculas e minúsculas)").arg(*outro)});
      continue;
    }
    destinos.insert(chave, nome);
    const SomaFicheiro* esperado = somas ? procurarSoma(*somas, nome) : nullptr;
    if (somas && !esperado) {
      recusas.append({nome, QStringLiteral("não consta da lista %1 desta cópia de segurança").arg(lista)});
      continue;
    }
    conferir(nome, esperado);
    // A folder in the file's place would only refuse it when the others are in.
    struct stat sd {};
    if (::lstat(nativo(entradaSemCaixa(pastaPrograma, nome)).constData(), &sd) == 0 && S_ISDIR(sd.st_mode))
      recusas.append({nome, QStringLiteral("há uma pasta com este nome na pasta do programa")});
  }
  if (somas) {
    const QSet<QString> escolhidos(nomes.begin(), nomes.end());
    for (const SomaFicheiro& s : *somas) {
      if (escolhidos.contains(s.nome)) continue;
      if (!nomeSeguro(s.nome)) recusas.append({s.nome, QStringLiteral("a lista %1 nomeia um ficheiro fora desta pasta").arg(lista)});
      else conferir(s.nome, &s);
    }
  }
  return recusas;
}

}  // namespace

ResultadoVolta copiarDeVolta(const QString& pastaOrigem, const QStringList& nomes, const QString& pastaPrograma,
                             const ChamadasCopia& c) {
  ResultadoVolta r;
  if (mesmaPasta(pastaOrigem, pastaPrograma)) {
    r.recusado = true;
    return r;
  }
  auto cancelar = [&] {
    r.cancelado = true;
    r.falhados = nomes;
    return r;
  };
  const QString origemReal = plat::resolvePath(pastaOrigem);
  // Every file is opened in the one folder: a medium taken out may be put back (Retry).
  Pasta pasta;
  if (!comRepeticao(c, [&] { return pasta.abrir(origemReal); })) return cancelar();
  // A checksum list that is there but cannot be read is no backup without one.
  std::optional<QList<SomaFicheiro>> somas;
  if (!comRepeticao(c, [&] {
        FalhaFicheiro f;
        somas = lerSomas(origemReal, &f);
        return f.numero == erros::kNaoEncontrado ? FalhaFicheiro{} : f;
      }))
    return cancelar();
  std::optional<RegBackupLst> registo;
  if (somas && !comRepeticao(c, [&] {
        FalhaFicheiro f;
        registo = lerBackupLst(origemReal, &f);
        return f.numero == erros::kNaoEncontrado ? FalhaFicheiro{} : f;
      }))
    return cancelar();
  r.recusas = conferirCopia(pasta.fd, nomes, somas, registo, pastaPrograma);
  if (!r.recusas.isEmpty()) {
    r.falhados = nomes;
    return r;
  }

  limparRestauro(pastaPrograma);
  std::vector<char> buf(static_cast<size_t>(kBlocoPasta));
  Cedencia ceder(c);
  std::vector<Troca> trocas;
  qint64 bytes = 0;
  int feitos = 0;
  auto desistir = [&] {
    for (const Troca& t : trocas) ::unlink(nativo(t.temp).constData());
    return cancelar();
  };
  // Every file is first staged beside its place and checked; none is put in place before
  // all are.
  for (const QString& nome : nomes) {
    // The program's state (the journal, the lock, temporaries, a backup's temporary folders
    // and marks) and the backup's own record and checksum list never come back into the
    // program folder.
    if (plat::isStateName(nome)) {
      r.falhados << nome;
      if (c.ficheiroFeito) c.ficheiroFeito(++feitos);
      continue;
    }
    const QString destino = entradaSemCaixa(pastaPrograma, nome);
    const QString origem = QDir(origemReal).filePath(nome);
    if (c.ficheiro) c.ficheiro(origem, destino);
    const SomaFicheiro* esperado = somas ? procurarSoma(*somas, nome) : nullptr;
    QString temp;
    QByteArray resumo;  // the journal's digest of the staged file
    qint64 tamanho = 0;
    const bool ok = comRepeticao(c, [&]() -> FalhaFicheiro {
      Origem o;
      if (FalhaFicheiro f = o.abrir(pasta.fd, nome, origem)) return f;
      if (esperado && esperado->tamanho != o.tamanho()) return falhaLista(origem);
      int fd = -1;
      FalhaFicheiro falha;
      temp = novoRestauro(pastaPrograma, &fd, &falha);
      if (falha) return falha;
      plat::Resumo soma;
      // The list of an older backup holds digests of another kind, worked out beside.
      std::optional<SomaContinua> antiga;
      if (esperado && SomaContinua::antiga(esperado->soma)) antiga.emplace(esperado->soma);
      emBlocos(o.tamanho(), [&](qint64 pos, qint64 n) {
        if ((falha = o.ler(pos, buf.data(), n))) return false;
        if (!plat::writeAllAt(fd, pos, buf.data(), n)) {
          falha = FalhaFicheiro::doErrno(errno, destino);
          return false;
        }
        soma.juntar(buf.data(), n);
        if (antiga) antiga->juntar(buf.data(), n);
        if (c.progresso) c.progresso(bytes + pos + n);
        ceder();
        return true;
      }, kBlocoPasta);
      if (!falha && ::fchmod(fd, 0644) != 0) falha = FalhaFicheiro::doErrno(errno, destino);
      // Its writing to the disk starts beside the next files; the run is flushed once at its end.
      if (!falha) ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
      if (::close(fd) != 0 && !falha) falha = FalhaFicheiro::doErrno(errno, destino);
      // The file must be the one the backup wrote, where the backup says what it wrote:
      // checked on the bytes staged, the ones that go in.
      resumo = soma.resultado();
      if (!falha && esperado &&
          (esperado->tamanho != o.tamanho() || esperado->soma != (antiga ? antiga->resultado() : resumo)))
        falha = falhaLista(origem);
      if (falha) {
        ::unlink(nativo(temp).constData());
        return falha;
      }
      tamanho = o.tamanho();
      return {};
    });
    if (!ok) return desistir();
    trocas.push_back({temp, destino, tamanho, resumo});
    bytes += tamanho;
    if (c.progresso) c.progresso(bytes);
    if (c.ficheiroFeito) c.ficheiroFeito(++feitos);
    ceder();
  }
  // Flushed once, after all the writes; then all are put in place together.
  QList<QByteArray> temps;
  for (const Troca& t : trocas) temps << nativo(t.temp);
  if (!comRepeticao(c, [&] { return sincronizarFicheiros(AT_FDCWD, {}, temps); })) return desistir();
  // Through the journal: a kill from here on is finished at the next start.
  std::vector<plat::StagedFile> staged;
  for (const Troca& t : trocas) staged.push_back({t.destino, t.temp, t.tamanho, t.resumo});
  QString erro;
  int falhou = 0;
  plat::CommitFailure estado = plat::CommitFailure::Unchanged;
  errno = 0;
  if (!plat::commitStagedFiles(staged, &erro, &falhou, &estado)) {
    const int e = errno ? errno : EIO;
    const QString qual = falhou >= 0 && size_t(falhou) < trocas.size() ? trocas[size_t(falhou)].destino : pastaPrograma;
    avisar(c, textoFalha({numeroErro(e), qual, erro}));
    // The staged files are the commit's now: it removed them, or the journal still needs them
    // (after an exchange one may hold the old file).
    if (estado == plat::CommitFailure::Unchanged) return cancelar();
    if (estado == plat::CommitFailure::Pending) {
      r.pendente = true;
      return r;
    }
  }
  for (const Troca& t : trocas) r.copiados << t.destino;
  r.ficheiros = int(trocas.size());
  r.bytes = bytes;
  return r;
}

QString textoRecusas(const QString& pastaOrigem, const QList<RecusaRestauro>& recusas) {
  QStringList linhas;
  for (const RecusaRestauro& x : recusas) linhas << plat::nomeParaMostrar(x.nome + QStringLiteral(" — ") + x.razao);
  return QStringLiteral("A cópia de segurança em ") + plat::nomeParaMostrar(QDir::toNativeSeparators(pastaOrigem)) +
         QStringLiteral(" não foi reposta: nenhum ficheiro da pasta do programa foi alterado.\r\n\r\n") +
         plat::limitarNomes(linhas).join(QStringLiteral("\r\n"));
}

}  // namespace copias
