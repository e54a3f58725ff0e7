#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/copiapasta.h"
#include "backup/ficheiros/passos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "backup/ficheiros/somasbackup.h"
#include "platform/errosistema.h"
#include "platform/estadocopias.h"
#include "platform/fdwrite.h"
#include "platform/listagempasta.h"
#include "platform/recordfile.h"
#include "platform/programfolder.h"

namespace copias {

namespace {

// The state of one backup run.
struct Corrida {
  const ChamadasCopia& c;
  Suporte* suporte;  // the medium of a diskette run; null in a folder run
  qint16 totalDiscos;
  qint64 totalBytes;
  qint64 copiados = 0;
  int disco = 1;
  bool cancelou = false;
  bool interrompido = false;
  QStringList falhados;
  QStringList escritos;        // destination paths written whole
  QList<SomaFicheiro> somas;   // their lengths and digests
  RegBackupLst registo;
  bool registoFeito = false;
  AbrirNaPasta abrirNaPasta;  // a folder run: the file of a name, as the run opens it
  Cedencia ceder;
  // A medium takes blocks of its own size; a folder larger ones, fewer calls for the same bytes.
  qint64 bloco;
  std::vector<char> buf;

  Corrida(const ChamadasCopia& cc, Suporte* s, qint16 td, qint64 tb)
      : c(cc), suporte(s), totalDiscos(td), totalBytes(tb), ceder(cc), bloco(s ? kBlocoCopia : kBlocoPasta),
        buf(size_t(bloco)) {}

  void contar(qint64 n) {
    copiados += n;
    if (c.progresso) c.progresso(copiados);
  }
  QString linhaDisco() const {
    return QStringLiteral("A criar Diskette Nº") + QString::number(disco) + QStringLiteral(" de ") +
           QString::number(totalDiscos);
  }

  // "Backup.lst" of the medium in the drive, for medium `disco`, written now.
  FalhaFicheiro gravarRegistoSuporte() {
    FalhaFicheiro f;
    auto e = suporte->criar(QString::fromLatin1(kBackupLst), &f);
    if (!e) return f;
    const RegBackupLst r = novoRegBackupLst(qint16(disco), totalDiscos, totalBytes);
    const QByteArray b = kRegBackupLst.encode(r);
    if ((f = e->escrever(b.constData(), b.size(), nullptr))) return f;
    if ((f = e->fechar())) return f;
    if (!registoFeito) {
      registo = r;
      registoFeito = true;
    }
    return {};
  }

  // The empty-medium check: a medium that lists anything is wiped on OK (its root's regular
  // files only); on Cancel the user puts in another one, which is checked in turn (the same
  // medium left in the drive would lose the segment just written). A failure goes to the
  // error box; Retry asks again. False when the user cancelled there.
  bool verificarVazio() {
    return comRepeticao(c, [&]() -> FalhaFicheiro {
      for (;;) {
        FalhaFicheiro f;
        const bool vazio = suporte->vazio(&f);
        if (f) return f;
        if (vazio) return {};
        if (perguntar(c, QStringLiteral("A Diskette que introduziu não está vazia.\r\nDeseja Limpar esta diskette?"))) {
          info(c, QStringLiteral("A limpar a Diskette..."));
          ceder.agora();
          return suporte->limpar();
        }
        info(c, QStringLiteral("Introduzir outra Diskette..."));
        avisar(c, QStringLiteral("Introduza outra Diskette e Click OK para Continuar"));
        suporte->suporteTrocado();
      }
    });
  }

  // Opens the destination afresh: a root file of the medium, or the folder run's file.
  std::unique_ptr<EscritaSuporte> abrirDestino(const QString& destino, FalhaFicheiro* f) {
    if (suporte) return suporte->criar(QFileInfo(destino).fileName(), f);
    if (abrirNaPasta) return abrirNaPasta(QFileInfo(destino).fileName(), f);
    return abrirEscritaPosix(destino, f, false);
  }

  // The medium is full in the middle of a file: the segment is already cut back to whole
  // blocks and closed. Asks for a new medium and prepares it, up to the reopened file.
  // False when the user cancelled (the prompt sets the cancel mark; the error box ends the run).
  bool novoSuporte(const QString& destino, std::unique_ptr<EscritaSuporte>* e) {
    info(c, QStringLiteral("Insira Novo Disco"));
    if (!perguntar(c, QStringLiteral("Disco Nº") + QString::number(disco) +
                          QStringLiteral(" está Cheio...\r\nInsira um novo disco para continuar..."))) {
      cancelou = true;
      return false;
    }
    suporte->suporteTrocado();
    if (!verificarVazio()) return interromper();
    if (!comRepeticao(c, [&] {
          FalhaFicheiro f;
          *e = abrirDestino(destino, &f);
          return f;
        }))
      return interromper();
    ++disco;
    if (c.disco) c.disco(disco);
    if (!comRepeticao(c, [&] { return gravarRegistoSuporte(); })) return interromper();
    info(c, linhaDisco());
    ceder.agora();
    return true;
  }
  bool interromper() {
    interrompido = true;
    return false;
  }

  // Copies one file in 32768-byte blocks, the first one the remainder of the length.
  void copiarFicheiro(const QString& origem, const QString& destino) {
    info(c, linhaDisco());
    const QString nome = QFileInfo(destino).fileName();
    if (!suporte && !abrirNaPasta && mesmoFicheiro(origem, destino)) {
      // The destination is emptied first: copying a file onto itself would lose it.
      repetir(c, {erros::kCaminho, destino, QStringLiteral("O destino é o próprio ficheiro de origem")});
      falhados << nome;
      return;
    }
    Origem o;
    if (!comRepeticao(c, [&] { return o.abrir(AT_FDCWD, origem, origem); })) {
      falhados << nome;
      return;
    }
    std::unique_ptr<EscritaSuporte> e;
    for (;;) {
      FalhaFicheiro f;
      e = abrirDestino(destino, &f);
      if (!f) break;
      // A medium that refuses a new file is full as one that refuses a block.
      if (suporte && f.numero == erros::kDiscoCheio) {
        if (const FalhaFicheiro fs = sincronizarSuporte()) {
          repetir(c, fs);
          return desistir(nome);
        }
        if (!novoSuporte(destino, &e)) {
          falhados << nome;
          return;
        }
        break;
      }
      // The same failure would meet every file after this one: Cancel ends the run.
      if (!repetir(c, f)) return desistir(nome);
    }
    SomaContinua soma;
    const qint64 L = o.tamanho();
    qint64 pos = 0;              // offset in the source
    qint64 naPeca = 0;           // bytes of the segment on this medium
    qint64 n = L % kBlocoCopia;  // the first block is the remainder; whole medium blocks after it
    while (pos < L) {
      if (n == 0) n = std::min(bloco, L - pos);
      if (!comRepeticao(c, [&] { return o.ler(pos, buf.data(), n); })) {
        e->fechar();
        falhados << nome;
        return;
      }
      bool cortarAntes = false;
      for (;;) {
        // Whatever portion of a failed block got through is cut off: the block is written again whole.
        FalhaFicheiro f = cortarAntes ? e->cortar(naPeca) : FalhaFicheiro{};
        if (!f) {
          cortarAntes = true;
          f = e->escrever(buf.data(), n, nullptr);
          if (!f) break;
          if (suporte && f.numero == erros::kDiscoCheio) {
            const FalhaFicheiro corte = e->cortar(naPeca);
            if (!corte) {
              FalhaFicheiro fe = e->fechar();
              if (!fe) fe = sincronizarSuporte();
              if (fe) {
                repetir(c, fe);
                return desistir(nome);
              }
              if (!novoSuporte(destino, &e)) return;
              naPeca = 0;
              cortarAntes = false;
              continue;
            }
            f = corte;
          }
        }
        if (!repetir(c, f)) {
          e->cortar(naPeca);  // no torn block is left behind
          e->fechar();
          return desistir(nome);
        }
      }
      soma.juntar(buf.data(), n);
      pos += n;
      naPeca += n;
      contar(n);
      n = 0;
      ceder();
    }
    if (L == 0) contar(0);
    if (const FalhaFicheiro f = e->fechar()) {
      repetir(c, f);
      falhados << nome;
      return;
    }
    escritos << destino;
    somas.append({nome, L, soma.resultado()});
  }

  // A failure on the destination the user gave up on: the file is not whole, and the run
  // ends as a cancel rather than meeting the same failure at every file left.
  void desistir(const QString& nome) {
    falhados << nome;
    cancelou = true;
  }

  // The medium in the drive flushed once, when its part of the run is written.
  FalhaFicheiro sincronizarSuporte() {
    info(c, QStringLiteral("A gravar os dados no disco..."));
    ceder.agora();
    return suporte->sincronizar();
  }

  template <class Destino>
  void copiarLista(const QList<ItemCopia>& lista, Destino&& destinoDe) {
    for (const ItemCopia& i : lista) {
      const QString destino = destinoDe(i.nome);
      if (c.ficheiro) c.ficheiro(i.origem, destino);
      if (cancelou) {
        avisar(c, QString::fromUtf8(kTextoOperacaoCancelada));
        break;
      }
      if (!nomeSeguro(i.nome)) {
        falhados << i.nome;
        continue;
      }
      copiarFicheiro(i.origem, destino);
      if (interrompido) return;
      if (c.ficheiroFeito) c.ficheiroFeito(copiados);
      ceder();
    }
  }

  ResultadoCopia resultado() const {
    ResultadoCopia r;
    r.copiados = copiados;
    r.totalBytes = totalBytes;
    r.discos = disco;
    r.cancelou = cancelou;
    r.interrompido = interrompido;
    r.falhados = falhados;
    r.registo = registo;
    return r;
  }
};

bool estatuto(const QString& caminho, struct stat* st) {
  return ::stat(nativo(caminho).constData(), st) == 0;
}

// The UTF-16 units of the character at i: a surrogate pair is one character.
qsizetype unidades(QStringView s, qsizetype i) {
  return i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate() ? 2 : 1;
}

// Whether `nome` (case-folded) matches the wildcard `p` (case-folded): "*" any run, "?" one
// character.
bool corresponde(QStringView nome, QStringView p) {
  qsizetype i = 0, j = 0, estrela = -1, desde = 0;
  while (i < nome.size()) {
    if (j < p.size() && p[j] == u'*') {
      estrela = j++;
      desde = i;
    } else if (j < p.size() && p[j] == u'?') {
      i += unidades(nome, i);
      ++j;
    } else if (j < p.size() && p[j] == nome[i]) {
      ++i;
      ++j;
    } else if (estrela >= 0) {
      // The run grows by whole characters, never half a pair.
      j = estrela + 1;
      desde += unidades(nome, desde);
      i = desde;
    } else {
      return false;
    }
  }
  while (j < p.size() && p[j] == u'*') ++j;
  return j == p.size();
}

}  // namespace

QString semBarraFinal(const QString& p) {
  QString r = QDir::cleanPath(QDir::fromNativeSeparators(p));
  while (r.size() > 1 && r.endsWith(QLatin1Char('/'))) r.chop(1);
  return r;
}

QString textoPastaIlegivel(const QString& pasta, int err) {
  return QStringLiteral("A pasta \"%1\" não pôde ser lida.\r\n%2")
      .arg(plat::nomeParaMostrar(pasta), plat::razaoSistema(err));
}

bool CorrespondePadrao(const QString& nome, const QString& padroes) {
  const QString n = nome.toCaseFolded();
  bool algum = false;
  for (const QString& parte : padroes.split(QLatin1Char(';'))) {
    const QString p = parte.trimmed().toCaseFolded();
    if (p.isEmpty()) continue;
    algum = true;
    if (corresponde(n, p)) return true;
    // As a file list box reads it: "x.*" also names "x", with no extension.
    if (p.endsWith(QLatin1String(".*")) && !n.contains(u'.') && corresponde(n, QStringView(p).chopped(2))) return true;
  }
  return !algum;
}

bool ResultadoCopia::bytesPerdidos() const { return copiados != totalBytes || !falhados.isEmpty(); }

QString textoFalha(const FalhaFicheiro& f) {
  QString t = TextoErro(f.numero, f.razao);
  if (!f.ficheiro.isEmpty()) t += QStringLiteral("\r\n") + plat::nomeParaMostrar(f.ficheiro);
  if (!f.razao.isEmpty()) t += QStringLiteral("\r\n") + f.razao;
  return t;
}

ResultadoCopia copiarParaDisquetes(Suporte& suporte, const QList<ItemCopia>& lista, qint16 totalDiscos,
                                   qint64 totalBytes, const ChamadasCopia& c) {
  Corrida k(c, &suporte, totalDiscos, totalBytes);
  if (lista.isEmpty()) {
    avisar(c, QString::fromUtf8(kTextoSemFicheiros));
    k.interrompido = true;
    return k.resultado();
  }
  k.contar(0);
  if (!k.verificarVazio()) {
    k.interrompido = true;
    return k.resultado();
  }
  // The count of media from the room the medium in the drive really has.
  const qint64 livre = suporte.livre();
  if (livre > 0) {
    k.totalDiscos = estimativaSuportes(totalBytes, livre - kRegBackupLst.length());
    if (c.estimativa) c.estimativa(k.totalDiscos, livre - kRegBackupLst.length());
  }
  if (c.disco) c.disco(1);
  if (!comRepeticao(c, [&] { return k.gravarRegistoSuporte(); })) {
    k.interrompido = true;
    return k.resultado();
  }
  k.copiarLista(lista, [&](const QString& nome) { return suporte.caminho(nome); });
  if (k.interrompido) return k.resultado();
  // The last medium's record tells how many media the set really took.
  if (k.disco != k.totalDiscos) {
    k.totalDiscos = qint16(std::min(k.disco, 32767));
    if (!comRepeticao(c, [&] {
          FalhaFicheiro f;
          auto e = suporte.criar(QString::fromLatin1(kBackupLst), &f);
          if (!e) return f;
          const QByteArray b = kRegBackupLst.encode(novoRegBackupLst(qint16(k.disco), k.totalDiscos, totalBytes));
          if ((f = e->escrever(b.constData(), b.size(), nullptr))) return f;
          return e->fechar();
        }))
      k.falhados << QString::fromLatin1(kBackupLst);
  }
  if (!comRepeticao(c, [&] { return k.sincronizarSuporte(); })) k.falhados << suporte.raiz();
  return k.resultado();
}

CopiaDeFicheiros copiarFicheirosParaPasta(const QList<ItemCopia>& lista, qint16 totalDiscos, qint64 totalBytes,
                                          const ChamadasCopia& c, const QString& pastaMostrada,
                                          const AbrirNaPasta& abrir) {
  Corrida k(c, nullptr, totalDiscos, totalBytes);
  k.abrirNaPasta = abrir;
  k.copiarLista(lista, [&](const QString& nome) { return QDir(pastaMostrada).filePath(nome); });
  return {k.resultado(), k.somas};
}


bool mesmaPasta(const QString& a, const QString& b) {
  if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) return false;
  const QString ra = plat::resolvePath(a), rb = plat::resolvePath(b);
  struct stat sa {}, sb {};
  if (estatuto(ra, &sa) && estatuto(rb, &sb)) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  return semBarraFinal(QFileInfo(ra).absoluteFilePath()) == semBarraFinal(QFileInfo(rb).absoluteFilePath());
}

bool mesmoFicheiro(const QString& a, const QString& b) {
  struct stat sa {}, sb {};
  return estatuto(a, &sa) && estatuto(b, &sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool nomeSeguro(const QString& nome) {
  return !nome.isEmpty() && nome != QLatin1String(".") && nome != QLatin1String("..") &&
         !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) && !nome.contains(QChar(0));
}

std::vector<FicheiroLista> ListarFicheiros(const QString& pasta, const QString& padroes, bool* ok, QString* erro) {
  std::vector<FicheiroLista> lista;
  auto falhar = [&](int err) {
    if (ok) *ok = false;
    if (erro) *erro = textoPastaIlegivel(pasta, err);
    lista.clear();
    return lista;
  };
  if (ok) *ok = true;
  if (const int err = plat::openFailureForTests(pasta)) return falhar(err);
  const int fd = ::open(nativo(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return falhar(errno);
  const plat::ListagemPasta l = plat::listarPasta(fd);
  int err = l.erro;
  const QString base = semBarraFinal(pasta);
  for (const QByteArray& b : l.nomes) {
    if (err) break;
    if (b.startsWith('.')) continue;  // hidden
    const QString nome = plat::nomeDoSistema(b);
    if (!CorrespondePadrao(nome, padroes)) continue;
    struct stat st {};
    if (::fstatat(fd, b.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) err = errno;  // gone since the listing: not there
      continue;
    }
    if (!S_ISREG(st.st_mode)) continue;
    lista.push_back({nome, base.endsWith(u'/') ? base + nome : base + u'/' + nome, qint64(st.st_size)});
  }
  ::close(fd);
  if (err) return falhar(err);
  std::sort(lista.begin(), lista.end(), [](const FicheiroLista& a, const FicheiroLista& b) {
    const int c = a.nome.compare(b.nome, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.nome < b.nome;
  });
  return lista;
}

}  // namespace copias
