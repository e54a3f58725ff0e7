#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <deque>
#include <map>
#include <optional>
#include <functional>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "backup/ficheiros/copiador.h"
#include "backup/ficheiros/copiapasta.h"
#include "backup/ficheiros/restauro.h"
#include "backup/ficheiros/somasbackup.h"
#include "backup/suporteteste.h"
#include "backup/tests/copiasestragadas.h"
#include "platform/definicoes.h"
#include "platform/errosistema.h"
#include "platform/ficheiroestado.h"
#include "platform/listagempasta.h"
#include "platform/estadocopias.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/resumo.h"
#include "platform/testsupport/outroprocesso.h"
#include "platform/testsupport/testsupport.h"
#include "platform/testsupport/writefailure.h"

namespace copiador_test {

using copias::ChamadasCopia;
using copias::ChamadasLeitura;
using copias::FalhaFicheiro;
using copias::ItemCopia;
using copias::RecuperarCopiasPasta;
using copias::ResultadoCopia;
using copias::ResultadoLeitura;
using copias::ResultadoVolta;
using copias::SomaFicheiro;
using copias::SuporteTeste;
using copias::copiarDeVolta;
using copias::copiarParaDisquetes;
using copias::copiarParaPasta;
using copias::lerBackupLst;
using copias::lerDisquetes;
using copias::ParadasCopia;
using copias::pastaCopiaPadrao;
using copias::raizDisquete;

// The names the restore window's listing gives.
QStringList listarFicheiros(const QString& pasta, const QString& padroes = QStringLiteral("*.*")) {
  QStringList r;
  for (const copias::FicheiroLista& f : copias::ListarFicheiros(pasta, padroes)) r << f.nome;
  return r;
}

QByteArray conteudo(qint64 n, int semente) {
  QByteArray b(n, Qt::Uninitialized);
  quint32 x = 2654435761u * quint32(semente + 1);
  for (qint64 i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    b[i] = char(x >> 16);
  }
  return b;
}

void escrever(const QString& caminho, const QByteArray& b) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(b), b.size());
}

QByteArray ler(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<em falta>");
}

// The user: every box is logged as "kind: text"; questions and error boxes take the
// scripted answers in order, then OK / Cancel.
struct Utilizador {
  QStringList registo;
  std::deque<bool> respostas;
  bool porOmissaoPergunta = true;
  bool porOmissaoErro = false;
  std::function<void(const QString&)> aoPerguntar;
  std::function<void()> aoErro;

  bool responder(bool omissao) {
    if (respostas.empty()) return omissao;
    const bool r = respostas.front();
    respostas.pop_front();
    return r;
  }
  ChamadasLeitura chamadas() {
    ChamadasLeitura c;
    c.perguntar = [this](const QString& t) {
      registo << QStringLiteral("pergunta: ") + t;
      if (aoPerguntar) aoPerguntar(t);
      return responder(porOmissaoPergunta);
    };
    c.avisar = [this](const QString& t) { registo << QStringLiteral("aviso: ") + t; };
    c.erro = [this](const QString& t) {
      registo << QStringLiteral("erro: ") + t.section(QLatin1Char('\r'), 0, 0);
      if (aoErro) aoErro();
      return responder(porOmissaoErro);
    };
    return c;
  }
  QStringList comeco(const QString& prefixo) const {
    QStringList r;
    for (const QString& t : registo)
      if (t.startsWith(prefixo)) r << t;
    return r;
  }
};

struct Fixture {
  calvtest::TempProgramFolder programa;
  QTemporaryDir base;
  QList<ItemCopia> lista;
  QList<QByteArray> dados;
  qint64 total = 0;

  void ficheiros(const std::vector<qint64>& tamanhos) {
    int i = 0;
    for (qint64 t : tamanhos) {
      const QString nome = QStringLiteral("ziv%1.db_").arg(i);
      dados << conteudo(t, i);
      escrever(programa.file(nome), dados.back());
      lista << ItemCopia{nome, programa.file(nome)};
      total += t;
      ++i;
    }
  }
  QString pasta(const QString& nome) {
    const QString p = base.filePath(nome);
    QDir().mkpath(p);
    return p;
  }
  // The list's files by name, as a whole new backup of them holds them.
  std::map<QString, QByteArray> novos() const {
    std::map<QString, QByteArray> m;
    for (qsizetype i = 0; i < lista.size(); ++i) m[lista[i].nome] = dados[i];
    return m;
  }
};

// The segments of a file over the media, in medium order.
QList<qint64> pecas(const SuporteTeste& s, const QString& nome) {
  QList<qint64> r;
  for (int d = 1; d <= s.usados(); ++d) {
    const QFileInfo i(s.pasta(d) + QLatin1Char('/') + nome);
    if (i.exists()) r << i.size();
  }
  return r;
}

TEST(CopiaDisquetes, FicheirosRepartidosEmBlocosInteiros) {
  Fixture fx;
  fx.ficheiros({0, 65536, 150000, 250000});
  SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
  Utilizador u;
  ChamadasLeitura c = u.chamadas();
  QList<qint64> progresso;
  c.progresso = [&](qint64 b) { progresso << b; };
  QStringList infos;
  c.info = [&](const QString& t) { infos << t; };
  const qint16 estimados = copias::estimativaDisquetes(fx.total);
  const ResultadoCopia r = copiarParaDisquetes(s, fx.lista, estimados, fx.total, c);

  EXPECT_FALSE(r.bytesPerdidos());
  EXPECT_FALSE(r.cancelou);
  EXPECT_FALSE(r.interrompido);
  EXPECT_EQ(r.copiados, fx.total);
  EXPECT_EQ(r.discos, 5);
  EXPECT_EQ(u.registo, (QStringList{
                           QStringLiteral("pergunta: Disco Nº1 está Cheio...\r\nInsira um novo disco para continuar..."),
                           QStringLiteral("pergunta: Disco Nº2 está Cheio...\r\nInsira um novo disco para continuar..."),
                           QStringLiteral("pergunta: Disco Nº3 está Cheio...\r\nInsira um novo disco para continuar..."),
                           QStringLiteral("pergunta: Disco Nº4 está Cheio...\r\nInsira um novo disco para continuar..."),
                       }));
  // The count comes from the room of the medium, not from a diskette's.
  EXPECT_EQ(estimados, 1);
  EXPECT_TRUE(infos.contains(QStringLiteral("A criar Diskette Nº1 de 5")));
  EXPECT_TRUE(infos.contains(QStringLiteral("A criar Diskette Nº5 de 5")));
  EXPECT_TRUE(infos.contains(QStringLiteral("Insira Novo Disco")));
  // Counts grow by whole blocks after the first; the 65536-byte file has an empty first block.
  ASSERT_FALSE(progresso.isEmpty());
  EXPECT_EQ(progresso.back(), fx.total);
  EXPECT_TRUE(std::is_sorted(progresso.begin(), progresso.end()));

  // The segments: the first holds the remainder and whole blocks, every later one whole blocks;
  // the writes that ran into the limit left nothing behind.
  const struct {
    int i;
    QList<qint64> pecas;
  } esperado[] = {
      {0, {0}},
      {1, {65536}},
      {2, {18928, 98304, 32768}},
      {3, {20624 + 32768, 98304, 98304}},
  };
  for (const auto& e : esperado) {
    EXPECT_EQ(pecas(s, fx.lista[e.i].nome), e.pecas) << e.i;
    QByteArray junto;
    for (int d = 1; d <= s.usados(); ++d) {
      const QString p = s.pasta(d) + QLatin1Char('/') + fx.lista[e.i].nome;
      if (QFileInfo::exists(p)) junto += ler(p);
    }
    EXPECT_TRUE(junto == fx.dados[e.i]) << e.i;
  }
  // Every medium has its record, numbered in turn, with the set's count and total.
  for (int d = 1; d <= 5; ++d) {
    const auto reg = lerBackupLst(s.pasta(d));
    ASSERT_TRUE(reg) << d;
    EXPECT_EQ(reg->NumDisco, d);
    EXPECT_EQ(reg->Reservado, 0);
    EXPECT_EQ(reg->TotalDiscos, 5);
    EXPECT_EQ(reg->TotalBytes, double(fx.total));
    EXPECT_EQ(reg->Data.size(), 10);
    EXPECT_EQ(reg->Hora.size(), 5);
    s.inserir(d);
    EXPECT_LE(s.ocupado(), s.capacidade());
  }
  EXPECT_EQ(r.registo.NumDisco, 1);
}

TEST(CopiaDisquetes, SuporteNaoVazio) {
  // OK wipes the root's regular files only; Cancel asks for another medium and uses it.
  for (const bool limpar : {true, false}) {
    Fixture fx;
    fx.ficheiros({1000});
    SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
    const QString fora = fx.pasta(QStringLiteral("fora")) + QStringLiteral("/guardado.txt");
    escrever(fora, "nao mexer");
    escrever(s.pasta(1) + QStringLiteral("/velho.txt"), "velho");
    QDir().mkpath(s.pasta(1) + QStringLiteral("/sub"));
    escrever(s.pasta(1) + QStringLiteral("/sub/dentro.txt"), "dentro");
    ASSERT_EQ(::symlink(QFile::encodeName(fora).constData(), QFile::encodeName(s.pasta(1) + QStringLiteral("/ligacao")).constData()), 0);
    Utilizador u;
    u.respostas = {limpar};
    const ResultadoCopia r = copiarParaDisquetes(s, fx.lista, 1, fx.total, u.chamadas());
    EXPECT_FALSE(r.bytesPerdidos()) << limpar;
    EXPECT_EQ(u.registo.value(0), QStringLiteral("pergunta: A Diskette que introduziu não está vazia.\r\nDeseja Limpar esta diskette?"));
    EXPECT_EQ(ler(fora), QByteArray("nao mexer"));
    EXPECT_EQ(ler(s.pasta(1) + QStringLiteral("/sub/dentro.txt")), QByteArray("dentro"));
    EXPECT_TRUE(QFileInfo(s.pasta(1) + QStringLiteral("/ligacao")).isSymLink());
    if (limpar) {
      EXPECT_FALSE(QFileInfo::exists(s.pasta(1) + QStringLiteral("/velho.txt")));
      EXPECT_EQ(ler(s.pasta(1) + QStringLiteral("/ziv0.db_")), fx.dados[0]);
      EXPECT_EQ(u.registo.size(), 1);
    } else {
      EXPECT_EQ(u.registo.value(1), QStringLiteral("aviso: Introduza outra Diskette e Click OK para Continuar"));
      EXPECT_EQ(ler(s.pasta(1) + QStringLiteral("/velho.txt")), QByteArray("velho"));
      EXPECT_FALSE(QFileInfo::exists(s.pasta(1) + QStringLiteral("/ziv0.db_")));
      EXPECT_EQ(ler(s.pasta(2) + QStringLiteral("/ziv0.db_")), fx.dados[0]);
      EXPECT_EQ(lerBackupLst(s.pasta(2))->NumDisco, 1);
    }
  }
}

TEST(CopiaDisquetes, OutroSuporteTambemVerificado) {
  // The user leaves the full medium in the drive twice; each time it is asked about again,
  // so the segment on it is never replaced by the next one.
  Fixture fx;
  fx.ficheiros({150000});
  SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
  int trocas = 0;
  s.aoTrocar = [&](int atual) { return ++trocas <= 2 ? atual : atual + 1; };
  Utilizador u;
  u.respostas = {true, false, false};  // OK (new medium), Cancel (do not wipe) twice
  const ResultadoCopia r = copiarParaDisquetes(s, fx.lista, 1, fx.total, u.chamadas());
  const QString naoVazia = QStringLiteral("pergunta: A Diskette que introduziu não está vazia.\r\nDeseja Limpar esta diskette?");
  EXPECT_EQ(u.registo.count(naoVazia), 2);
  EXPECT_EQ(u.registo.count(QStringLiteral("aviso: Introduza outra Diskette e Click OK para Continuar")), 2);
  EXPECT_FALSE(r.bytesPerdidos());
  EXPECT_EQ(pecas(s, QStringLiteral("ziv0.db_")), (QList<qint64>{18928 + 2 * 32768, 65536}));
  EXPECT_EQ(ler(s.pasta(1) + QStringLiteral("/ziv0.db_")) + ler(s.pasta(2) + QStringLiteral("/ziv0.db_")), fx.dados[0]);
  EXPECT_EQ(lerBackupLst(s.pasta(1))->NumDisco, 1);
}

TEST(CopiaDisquetes, RaizSoComPastasServeEAsPastasFicam) {
  // A pen's root often holds folders of its own: no question, nothing of them touched.
  for (const char* pasta : {"lost+found", "System Volume Information"}) {
    Fixture fx;
    fx.ficheiros({10});
    SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
    const QString dentro = s.pasta(1) + QLatin1Char('/') + QString::fromUtf8(pasta);
    QDir().mkpath(dentro);
    escrever(dentro + QStringLiteral("/IndexerVolumeGuid"), "guid");
    Utilizador u;
    const ResultadoCopia r = copiarParaDisquetes(s, fx.lista, 1, fx.total, u.chamadas());
    EXPECT_TRUE(u.registo.isEmpty()) << pasta << u.registo.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(r.interrompido) << pasta;
    EXPECT_FALSE(r.bytesPerdidos()) << pasta;
    EXPECT_EQ(ler(s.pasta(1) + QStringLiteral("/ziv0.db_")), fx.dados[0]) << pasta;
    EXPECT_EQ(ler(dentro + QStringLiteral("/IndexerVolumeGuid")), QByteArray("guid")) << pasta;
  }
}

TEST(CopiaDisquetes, SemSuporteNaUnidadeRepeteOPasso) {
  Fixture fx;
  fx.ficheiros({10});
  SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
  s.falharVerificacao(1);
  Utilizador u;
  u.respostas = {true};  // Retry with the medium in
  const ResultadoCopia r = copiarParaDisquetes(s, fx.lista, 1, fx.total, u.chamadas());
  EXPECT_EQ(u.registo, QStringList{QStringLiteral("erro: Erro Nº 71 - O disco não está preparado...")});
  EXPECT_FALSE(r.bytesPerdidos());
}

TEST(CopiaDisquetes, CancelarNoDiscoCheioENovaCorrida) {
  const struct {
    std::vector<qint64> tamanhos;
    bool avisoCancelada;  // only when files remain after the cancelled one
  } casos[] = {{{150000, 65536}, true}, {{65536, 150000}, false}};
  for (const auto& caso : casos) {
    Fixture fx;
    fx.ficheiros(caso.tamanhos);
    SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
    Utilizador u;
    u.respostas = {false};
    const ResultadoCopia r = copiarParaDisquetes(s, fx.lista, 2, fx.total, u.chamadas());
    EXPECT_TRUE(r.cancelou);
    EXPECT_FALSE(r.interrompido);
    EXPECT_TRUE(r.bytesPerdidos());
    EXPECT_LT(r.copiados, fx.total);
    EXPECT_EQ(u.registo.contains(QStringLiteral("aviso: Operação Cancelada...")), caso.avisoCancelada);

    // A new run starts clean: no leftover cancel mark, every byte counted once.
    SuporteTeste s2(fx.pasta(QStringLiteral("media2")), 100 * 1024);
    Utilizador u2;
    const ResultadoCopia r2 = copiarParaDisquetes(s2, fx.lista, 2, fx.total, u2.chamadas());
    EXPECT_FALSE(r2.cancelou);
    EXPECT_FALSE(r2.bytesPerdidos());
    EXPECT_FALSE(u2.registo.contains(QStringLiteral("aviso: Operação Cancelada...")));
  }
}

TEST(CopiaDisquetes, RepetirNaRecuperacaoContinuaOndeParou) {
  Fixture fx;
  fx.ficheiros({150000});
  SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
  Utilizador u;
  // The new medium is not ready at first: Retry in the error box goes on with the check.
  u.aoPerguntar = [&](const QString&) { s.falharVerificacao(1); };
  u.respostas = {true, true};  // OK for the new medium, Retry
  const ResultadoCopia r = copiarParaDisquetes(s, fx.lista, 1, fx.total, u.chamadas());
  EXPECT_EQ(u.registo.size(), 2);
  EXPECT_EQ(u.registo.value(1), QStringLiteral("erro: Erro Nº 71 - O disco não está preparado..."));
  EXPECT_FALSE(r.bytesPerdidos());
  EXPECT_EQ(r.copiados, 150000);
  EXPECT_EQ(pecas(s, QStringLiteral("ziv0.db_")), (QList<qint64>{18928 + 2 * 32768, 65536}));
  EXPECT_EQ(ler(s.pasta(1) + QStringLiteral("/ziv0.db_")) + ler(s.pasta(2) + QStringLiteral("/ziv0.db_")), fx.dados[0]);
}

// A listed file that is a FIFO or a link by the time the run reaches it is refused by name at
// once (no FIFO is waited on, no link followed), onto media and into a folder alike.
TEST(CopiaDisquetes, OrigemQueDeixouDeSerUmFicheiroNormalERecusada) {
  for (const bool fifo : {true, false}) {
    for (const bool disquetes : {true, false}) {
      SCOPED_TRACE(testing::Message() << "fifo " << fifo << " disquetes " << disquetes);
      Fixture fx;
      fx.ficheiros({3000, 5000});
      const QByteArray origem = QFile::encodeName(fx.lista[0].origem);
      ASSERT_EQ(::unlink(origem.constData()), 0);
      if (fifo) {
        ASSERT_EQ(::mkfifo(origem.constData(), 0644), 0);
      } else {
        const QString segredo = fx.base.filePath(QStringLiteral("segredo"));
        escrever(segredo, QByteArray(3000, 's'));
        ASSERT_EQ(::symlink(QFile::encodeName(segredo).constData(), origem.constData()), 0);
      }
      Utilizador u;  // Cancel in the error box
      SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
      const QString destino = fx.pasta(QStringLiteral("destino"));
      const ResultadoCopia r = disquetes ? copiarParaDisquetes(s, fx.lista, 1, fx.total, u.chamadas())
                                         : copiarParaPasta(fx.programa.path(), destino, fx.lista, 1, fx.total, u.chamadas());
      EXPECT_TRUE(r.bytesPerdidos());
      EXPECT_EQ(r.falhados, QStringList{fx.lista[0].nome});
      EXPECT_EQ(u.comeco(QStringLiteral("erro")), QStringList{QStringLiteral("erro: ") + copias::TextoErro(75).section(QLatin1Char('\r'), 0, 0)});
      const QString copia = (disquetes ? s.pasta(1) : destino) + QLatin1Char('/');
      EXPECT_FALSE(QFileInfo::exists(copia + fx.lista[0].nome));
      // The other file goes onto the medium; a folder run that lost a file puts none in place.
      EXPECT_EQ(QFileInfo::exists(copia + fx.lista[1].nome), disquetes);
    }
  }
}

TEST(CopiaPasta, PastaNumeradaEscolhidaEEmFalta) {
  calvtest::FixedClock relogio(2025, 3, 5, 14, 7);
  Fixture fx;
  fx.ficheiros({0, 40000, 70000});
  const QString prog = fx.programa.path();
  Utilizador u;

  // The default numbered folder is created, gets its record and the files.
  int n = 0;
  const QString padrao = pastaCopiaPadrao(prog, copias::proximaCopia(prog));
  ResultadoCopia r = copiarParaPasta(prog, padrao, fx.lista, 1, fx.total, u.chamadas(), &n);
  EXPECT_EQ(n, 1);
  EXPECT_FALSE(r.bytesPerdidos());
  EXPECT_TRUE(u.registo.isEmpty());
  for (int i = 0; i < fx.lista.size(); ++i) EXPECT_EQ(ler(padrao + QLatin1Char('/') + fx.lista[i].nome), fx.dados[i]);
  const auto reg = lerBackupLst(padrao);
  ASSERT_TRUE(reg);
  EXPECT_EQ(reg->NumDisco, 1);
  EXPECT_EQ(reg->TotalBytes, 110000.0);
  EXPECT_EQ(reg->Data, QStringLiteral("05-03-2025"));
  EXPECT_EQ(r.registo.Hora, QStringLiteral("14:07"));
  EXPECT_EQ(copias::ultimaCopia(prog), 1);
  EXPECT_EQ(ler(padrao + QStringLiteral("/.Backup.calvenor2017")), "CALVENOR2017-COPIA 1\n");

  // A chosen folder gets the copies itself, and the number still advances.
  const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
  r = copiarParaPasta(prog, escolhida + QLatin1Char('/'), fx.lista, 1, fx.total, u.chamadas(), &n);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(r.bytesPerdidos());
  EXPECT_TRUE(lerBackupLst(escolhida));
  EXPECT_EQ(ler(escolhida + QStringLiteral("/ziv2.db_")), fx.dados[2]);
  EXPECT_FALSE(QFileInfo::exists(pastaCopiaPadrao(prog, 2)));

  // A chosen folder that vanished: error 76 in the box, nothing created anywhere.
  const QString sumiu = fx.base.filePath(QStringLiteral("sumiu"));
  u.respostas = {true, false};  // Retry, then Cancel
  r = copiarParaPasta(prog, sumiu, fx.lista, 1, fx.total, u.chamadas(), &n);
  EXPECT_TRUE(r.interrompido);
  EXPECT_EQ(u.registo, (QStringList{QStringLiteral("erro: Erro Nº 76 - Caminho não encotrado..."),
                                    QStringLiteral("erro: Erro Nº 76 - Caminho não encotrado...")}));
  EXPECT_FALSE(QFileInfo::exists(sumiu));
  EXPECT_FALSE(QFileInfo::exists(pastaCopiaPadrao(prog, 3)));
  EXPECT_EQ(copias::ultimaCopia(prog), 3);  // the number is used up all the same
}

TEST(CopiaPasta, DestinoIgualAOrigemRecusado) {
  Fixture fx;
  fx.ficheiros({5000});
  const QString prog = fx.programa.path();
  const QString ligacao = fx.base.filePath(QStringLiteral("ligacao"));
  ASSERT_EQ(::symlink(QFile::encodeName(prog).constData(), QFile::encodeName(ligacao).constData()), 0);
  const QString grafias[] = {prog, prog + QLatin1Char('/'), prog.toUpper(), prog + QStringLiteral("/./"),
                             ligacao, ligacao + QLatin1Char('/')};
  for (const QString& g : grafias) {
    EXPECT_TRUE(copias::mesmaPasta(g, prog)) << g.toStdString();
    Utilizador u;
    const ResultadoCopia r = copiarParaPasta(prog, g, fx.lista, 1, fx.total, u.chamadas());
    EXPECT_TRUE(r.interrompido);
    EXPECT_FALSE(fx.programa.exists(QStringLiteral("fercopia.dbf")));
    EXPECT_FALSE(fx.programa.exists(QStringLiteral("Backup.lst")));
    EXPECT_EQ(ler(fx.lista[0].origem), fx.dados[0]);
  }
  // A destination file that is the source under another name (a hard link) is never emptied.
  const QString outra = fx.pasta(QStringLiteral("outra"));
  ASSERT_EQ(::link(QFile::encodeName(fx.lista[0].origem).constData(),
                   QFile::encodeName(outra + QStringLiteral("/ziv0.db_")).constData()), 0);
  // The new copy is written apart and moved in: the link goes, the source stays.
  Utilizador u;
  copiarParaPasta(prog, outra, fx.lista, 1, fx.total, u.chamadas());
  EXPECT_EQ(ler(fx.lista[0].origem), fx.dados[0]);
  EXPECT_EQ(ler(outra + QStringLiteral("/ziv0.db_")), fx.dados[0]);
  EXPECT_TRUE(u.registo.isEmpty());
  EXPECT_FALSE(copias::mesmaPasta(outra, prog));
  EXPECT_FALSE(copias::mesmaPasta(prog + QStringLiteral("/Cópia de Segurança 01"), prog));
}

TEST(CopiaPasta, DiscoCheioErro61SemTrocaDeSuporte) {
  Fixture fx;
  fx.ficheiros({150000, 1000});
  const QString prog = fx.programa.path();
  const QString destino = fx.pasta(QStringLiteral("destino"));
  for (const bool repetir : {true, false}) {
    Utilizador u;
    std::optional<calvtest::FullDisk> cheio;
    // Retry once there is room again: the failed block is written whole and the copy goes on.
    u.aoErro = [&] {
      if (repetir) cheio.reset();
    };
    u.respostas = {repetir};
    ChamadasLeitura c = u.chamadas();
    c.ficheiro = [&](const QString&, const QString&) {
      if (!cheio && u.registo.isEmpty()) cheio.emplace(100000);
    };
    const ResultadoCopia r = copiarParaPasta(prog, destino, fx.lista, 1, fx.total, c);
    cheio.reset();
    EXPECT_EQ(u.registo.value(0), QStringLiteral("erro: Erro Nº 61 - O disco está cheio...")) << repetir;
    EXPECT_TRUE(u.comeco(QStringLiteral("pergunta")).isEmpty());
    if (repetir) {
      EXPECT_FALSE(r.bytesPerdidos());
      EXPECT_EQ(ler(destino + QStringLiteral("/ziv0.db_")), fx.dados[0]);
      EXPECT_EQ(ler(destino + QStringLiteral("/ziv1.db_")), fx.dados[1]);
    } else {
      EXPECT_TRUE(r.cancelou);
      EXPECT_TRUE(r.bytesPerdidos());
      EXPECT_EQ(u.registo.value(1), QStringLiteral("aviso: Operação Cancelada..."));
      // What stayed of the file is whole blocks, never a torn one.
      EXPECT_EQ((QFileInfo(destino + QStringLiteral("/ziv0.db_")).size() - 18928) % 32768, 0);
    }
  }
}

// A numbered folder's run that fails takes its temporary folder away whole, a file whose name
// is not UTF-8 in it too: the older backup and the program folder stay as they were.
TEST(CopiaPasta, UmaCorridaFalhadaNaPastaNumeradaLevaATemporariaComNomesQueNaoSaoUtf8) {
  Fixture fx;
  const QByteArray latino = QByteArrayLiteral("Recibo\xe9.db_");
  const QByteArray origem = QFile::encodeName(fx.programa.path()) + '/' + latino;
  const int fd = ::open(origem.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "recibo", 6), 6);
  ::close(fd);
  fx.lista << ItemCopia{plat::nomeDoSistema(latino), plat::nomeDoSistema(origem)};
  fx.ficheiros({150000});
  const QString prog = fx.programa.path();
  const QString padrao = pastaCopiaPadrao(prog, copias::proximaCopia(prog));
  Utilizador u;
  u.respostas = {false};  // Cancel at the full disk
  std::optional<calvtest::FullDisk> cheio;
  ChamadasLeitura c = u.chamadas();
  c.ficheiro = [&](const QString&, const QString&) {
    if (!cheio) cheio.emplace(100000);
  };
  const ResultadoCopia r = copiarParaPasta(prog, padrao, fx.lista, 1, fx.total + 6, c);
  cheio.reset();
  EXPECT_TRUE(r.bytesPerdidos() || r.interrompido);
  EXPECT_EQ(u.registo.value(0), QStringLiteral("erro: Erro Nº 61 - O disco está cheio..."));
  const int dfd = ::open(QFile::encodeName(QFileInfo(padrao).path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dfd, 0);
  const plat::ListagemPasta l = plat::listarPasta(dfd);
  ::close(dfd);
  ASSERT_EQ(l.erro, 0);
  for (const QByteArray& n : l.nomes) EXPECT_FALSE(n.startsWith(plat::kPrefixoCopiaTemporaria)) << n.toStdString();
  ::unlink(origem.constData());
}

TEST(Restauro, JuntarPecas) {
  QTemporaryDir d;
  const QByteArray todo = conteudo(140000, 9);
  const struct {
    QList<qint64> pecas;
  } casos[] = {{{32768, 100}}, {{0, 40000}}, {{0}}, {{32768}}, {{18928, 98304, 20000}}};
  int k = 0;
  for (const auto& c : casos) {
    const QString destino = d.filePath(QStringLiteral("junto%1").arg(k++));
    qint64 carregados = 7;
    qint64 pos = 0;
    for (qint64 t : c.pecas) {
      const QString peca = d.filePath(QStringLiteral("peca"));
      escrever(peca, todo.mid(pos, t));
      pos += t;
      EXPECT_FALSE(copias::juntarPeca(peca, destino, &carregados, ChamadasCopia{}));
    }
    EXPECT_EQ(carregados, 7 + pos);
    EXPECT_EQ(ler(destino), todo.left(pos));
  }
}

TEST(Restauro, IdaEVoltaPorDisquetesEPorPasta) {
  Fixture fx;
  fx.ficheiros({0, 65536, 150000, 250000});
  SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
  Utilizador u;
  // The estimate says 2 media; the set took 5, and the restore asks on while bytes are short.
  ASSERT_FALSE(copiarParaDisquetes(s, fx.lista, 2, fx.total, u.chamadas()).bytesPerdidos());
  ASSERT_EQ(s.usados(), 5);

  s.inserir(1);
  Utilizador ul;
  ChamadasLeitura c = ul.chamadas();
  QList<copias::RegBackupLst> registos;
  c.registo = [&](const copias::RegBackupLst& r) { registos << r; };
  const ResultadoLeitura r = lerDisquetes(s, fx.pasta(QStringLiteral("restauro")), c);
  EXPECT_EQ(r.fim, ResultadoLeitura::Completo);
  EXPECT_EQ(r.carregados, fx.total);
  EXPECT_EQ(r.total, fx.total);
  QStringList pedidos;
  for (int d = 1; d <= 5; ++d) pedidos << QStringLiteral("pergunta: Introduza a diskette nº") + QString::number(d);
  EXPECT_EQ(ul.registo, pedidos);
  ASSERT_EQ(registos.size(), 6);  // the first look without a prompt, then each medium
  EXPECT_EQ(registos.back().NumDisco, 5);
  EXPECT_EQ(r.pastaDisquete, fx.base.filePath(QStringLiteral("restauro/Cópia de Diskette")));
  EXPECT_EQ(listarFicheiros(r.pastaDisquete), (QStringList{QStringLiteral("ziv0.db_"), QStringLiteral("ziv1.db_"),
                                                           QStringLiteral("ziv2.db_"), QStringLiteral("ziv3.db_")}));

  // The copy back into a fresh program folder gives every file byte for byte.
  calvtest::TempProgramFolder novo;
  const ResultadoVolta v = copiarDeVolta(r.pastaDisquete, listarFicheiros(r.pastaDisquete), novo.path(), ChamadasCopia{});
  EXPECT_TRUE(v.falhados.isEmpty());
  EXPECT_EQ(v.ficheiros, 4);
  EXPECT_EQ(v.bytes, fx.total);
  for (int i = 0; i < fx.lista.size(); ++i) {
    EXPECT_EQ(ler(novo.file(fx.lista[i].nome)), fx.dados[i]) << i;
    EXPECT_EQ(v.copiados.value(i), novo.path() + QLatin1Char('/') + fx.lista[i].nome);
  }
  EXPECT_EQ(QDir(novo.path()).entryList(QDir::Files | QDir::Hidden), listarFicheiros(r.pastaDisquete));

  // A folder backup comes back the same way.
  const QString pasta = fx.pasta(QStringLiteral("pasta"));
  ASSERT_FALSE(copiarParaPasta(fx.programa.path(), pasta, fx.lista, 1, fx.total, ChamadasCopia{}).bytesPerdidos());
  calvtest::TempProgramFolder outro;
  QStringList nomes = listarFicheiros(pasta);
  nomes.removeAll(QStringLiteral("Backup.lst"));
  nomes.removeAll(QStringLiteral("Backup.sum"));
  const ResultadoVolta v2 = copiarDeVolta(pasta, nomes, outro.path(), ChamadasCopia{});
  EXPECT_EQ(v2.bytes, fx.total);
  for (int i = 0; i < fx.lista.size(); ++i) EXPECT_EQ(ler(outro.file(fx.lista[i].nome)), fx.dados[i]) << i;
}

// A name that is not UTF-8 (Latin-1, as an old zip unpacks it) goes onto the media and back
// into the program folder under its own bytes.
TEST(Restauro, UmNomeQueNaoEUtf8VaiEVoltaPorDisquetesComOsSeusBytes) {
  Fixture fx;
  const QByteArray latino = QByteArrayLiteral("Recibo\xe9.db_");
  const QByteArray dados = conteudo(120000, 7);
  const auto gravar = [](const QByteArray& caminho, const QByteArray& b) {
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd >= 0 && ::write(fd, b.constData(), size_t(b.size())) == b.size() && ::close(fd) == 0;
  };
  const QByteArray origem = QFile::encodeName(fx.programa.path()) + '/' + latino;
  ASSERT_TRUE(gravar(origem, dados));
  QList<ItemCopia> lista;
  for (const copias::FicheiroLista& f : copias::ListarFicheiros(fx.programa.path())) lista << ItemCopia{f.nome, f.caminho};
  ASSERT_EQ(lista.size(), 1);
  EXPECT_EQ(plat::nomeParaSistema(lista[0].nome), latino);
  SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
  Utilizador u;
  EXPECT_FALSE(copiarParaDisquetes(s, lista, 1, dados.size(), u.chamadas()).bytesPerdidos());
  s.inserir(1);
  const ResultadoLeitura r = lerDisquetes(s, fx.pasta(QStringLiteral("restauro")), u.chamadas());
  EXPECT_EQ(r.fim, ResultadoLeitura::Completo);
  calvtest::TempProgramFolder novo;
  const QByteArray destino = QFile::encodeName(novo.path()) + '/' + latino;
  const ResultadoVolta v = copiarDeVolta(r.pastaDisquete, listarFicheiros(r.pastaDisquete), novo.path(), ChamadasCopia{});
  EXPECT_TRUE(v.falhados.isEmpty());
  EXPECT_EQ(v.ficheiros, 1);
  QByteArray lido(dados.size() + 1, '\0');
  const int fd = ::open(destino.constData(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(fd, 0);
  lido.resize(fd < 0 ? 0 : std::max<ssize_t>(0, ::read(fd, lido.data(), size_t(lido.size()))));
  if (fd >= 0) ::close(fd);
  EXPECT_TRUE(lido == dados);
  // Gone by their bytes: the temporary folders remove only what they can name.
  for (const QByteArray& c : {origem, destino, QFile::encodeName(r.pastaDisquete) + '/' + latino,
                              QFile::encodeName(s.pasta(1)) + '/' + latino, QFile::encodeName(s.pasta(2)) + '/' + latino})
    ::unlink(c.constData());
}

// Two names that differ only by a leading byte order mark are two files: each is listed by its
// own bytes, backed up into a chosen folder and brought back whole.
TEST(Restauro, UmNomeComMarcaDeOrdemDosBytesEOutroFicheiro) {
  Fixture fx;
  const QByteArray comMarca = QByteArrayLiteral("\xef\xbb\xbf" "carta.db_"), sem = QByteArrayLiteral("carta.db_");
  const QByteArray programa = QFile::encodeName(fx.programa.path()) + '/';
  const auto gravar = [](const QByteArray& caminho, const QByteArray& b) {
    const int fd = ::open(caminho.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd >= 0 && ::write(fd, b.constData(), size_t(b.size())) == b.size() && ::close(fd) == 0;
  };
  const auto lerBytes = [](const QByteArray& caminho) {
    QFile f(QFile::decodeName(caminho));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<em falta>");
  };
  ASSERT_TRUE(gravar(programa + comMarca, "com a marca"));
  ASSERT_TRUE(gravar(programa + sem, "sem marca"));
  QList<ItemCopia> lista;
  QList<QByteArray> nomes;
  for (const copias::FicheiroLista& f : copias::ListarFicheiros(fx.programa.path())) {
    lista << ItemCopia{f.nome, f.caminho};
    nomes << plat::nomeParaSistema(f.nome);
  }
  std::sort(nomes.begin(), nomes.end());
  ASSERT_EQ(nomes, QList<QByteArray>({sem, comMarca}));
  const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
  Utilizador u;
  const ResultadoCopia r = copiarParaPasta(fx.programa.path(), escolhida, lista, 1, 20, u.chamadas());
  EXPECT_FALSE(r.bytesPerdidos()) << u.registo.join(u'|').toStdString();
  const QByteArray copia = QFile::encodeName(escolhida) + '/';
  EXPECT_EQ(lerBytes(copia + comMarca), QByteArray("com a marca"));
  EXPECT_EQ(lerBytes(copia + sem), QByteArray("sem marca"));

  calvtest::TempProgramFolder novo;
  QStringList aRepor = listarFicheiros(escolhida);
  aRepor.removeIf([](const QString& n) { return copias::ficheiroDoRegisto(n); });  // as the window offers them
  const ResultadoVolta v = copiarDeVolta(escolhida, aRepor, novo.path(), ChamadasCopia{});
  EXPECT_TRUE(v.recusas.isEmpty() && v.falhados.isEmpty())
      << textoRecusas(escolhida, v.recusas).toStdString() << v.falhados.join(u'|').toStdString();
  EXPECT_EQ(v.ficheiros, 2);
  const QByteArray destino = QFile::encodeName(novo.path()) + '/';
  EXPECT_EQ(lerBytes(destino + comMarca), QByteArray("com a marca"));
  EXPECT_EQ(lerBytes(destino + sem), QByteArray("sem marca"));
}

// "?" stands for one character as the user sees it: a character outside the Basic Multilingual
// Plane (two UTF-16 units) or a byte that is not UTF-8 is one, a byte order mark is one more.
TEST(Padroes, UmaInterrogacaoEUmCaracter) {
  const struct {
    QByteArray nome;
    const char* padrao;
    bool corresponde;
  } casos[] = {
      {QByteArrayLiteral("\xf0\x9f\x98\x80.db_"), "?.db_", true},
      {QByteArrayLiteral("\xf0\x9f\x98\x80.db_"), "??.db_", false},
      {QByteArrayLiteral("\xf0\x9f\x98\x80\xf0\x9f\x98\x81.db_"), "*?.db_", true},
      {QByteArrayLiteral("\xf0\x9f\x98\x80\xf0\x9f\x98\x81.db_"), "??.db_", true},
      {QByteArrayLiteral("a\xf0\x9f\x98\x80" "b"), "a?b", true},
      {QByteArrayLiteral("Recibo\xe9.db_"), "recibo?.db_", true},
      {QByteArrayLiteral("\xef\xbb\xbf" "b.db_"), "?.db_", false},
      {QByteArrayLiteral("\xef\xbb\xbf" "b.db_"), "??.db_", true},
      {QByteArrayLiteral("\xe9\xef\xbb\xbf" "b.db_"), "???.db_", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome.toHex().toStdString() + " " + c.padrao);
    EXPECT_EQ(copias::CorrespondePadrao(plat::nomeDoSistema(c.nome), QString::fromUtf8(c.padrao)), c.corresponde);
  }
}

TEST(Restauro, FinsDaLeitura) {
  Fixture fx;
  fx.ficheiros({40000, 30000});
  SuporteTeste s(fx.pasta(QStringLiteral("media")), 64 * 1024);
  Utilizador todos;
  ASSERT_FALSE(copiarParaDisquetes(s, fx.lista, 1, fx.total, todos.chamadas()).bytesPerdidos());
  ASSERT_EQ(s.usados(), 2);
  // The second file did not begin on medium 1: its segment there is empty.
  EXPECT_EQ(pecas(s, QStringLiteral("ziv1.db_")), (QList<qint64>{0, 30000}));
  const QString prog = fx.pasta(QStringLiteral("prog"));
  const QString errado = QStringLiteral("pergunta: A diskette que Introduziu não é a numero 1\rIntroduza a Diskette nº 1 e Click ok ...");

  {  // Medium 2 in the drive when 1 is expected; Cancel gives up.
    s.inserir(2);
    Utilizador u;
    u.respostas = {false};
    EXPECT_EQ(lerDisquetes(s, prog, u.chamadas()).fim, ResultadoLeitura::Desistiu);
    EXPECT_EQ(u.registo, QStringList{errado});
  }
  {  // The wrong medium again after OK, then the right one.
    s.inserir(2);
    int vezes = 0;
    s.aoPedir = [&](int n) { return ++vezes == 1 ? 2 : n; };
    Utilizador u;
    const ResultadoLeitura r = lerDisquetes(s, prog, u.chamadas());
    s.aoPedir = nullptr;
    EXPECT_EQ(r.fim, ResultadoLeitura::Completo);
    EXPECT_EQ(u.registo.count(errado), 2);
  }
  {  // A medium without a record.
    s.inserir(3);
    escrever(s.pasta(3) + QStringLiteral("/ziv0.db_"), "x");
    Utilizador u;
    EXPECT_EQ(lerDisquetes(s, prog, u.chamadas()).fim, ResultadoLeitura::SemCopia);
    EXPECT_EQ(u.registo, QStringList{QStringLiteral("aviso: A diskette que Introduziu não Contém uma Cópia Válida...\r A reposição será abortada...")});
  }
  {  // Cancel at the prompt for medium 2: the totals differ.
    s.inserir(1);
    Utilizador u;
    u.respostas = {true, false};
    const ResultadoLeitura r = lerDisquetes(s, prog, u.chamadas());
    EXPECT_EQ(r.fim, ResultadoLeitura::BytesPerdidos);
    EXPECT_LT(r.carregados, r.total);
  }
  {  // "Cancelar" during the load stops after the block being copied.
    s.inserir(1);
    Utilizador u;
    ChamadasLeitura c = u.chamadas();
    QList<qint64> progresso;
    c.progresso = [&](qint64 b) { progresso << b; };
    c.parar = [&] { return !progresso.isEmpty() && progresso.back() > 0; };
    const ResultadoLeitura r = lerDisquetes(s, prog, c);
    EXPECT_EQ(r.fim, ResultadoLeitura::Abortado);
    EXPECT_EQ(u.registo.back(), QStringLiteral("aviso: Carregamento de dados abortado..."));
    EXPECT_EQ(r.carregados, 40000 % 32768);
  }
  {  // No medium in the drive: Cancel at "Introduza a Diskette no Leitor".
    s.inserir(0);
    Utilizador u;
    u.respostas = {false};
    EXPECT_EQ(lerDisquetes(s, prog, u.chamadas()).fim, ResultadoLeitura::Abortado);
    EXPECT_EQ(u.registo, (QStringList{QStringLiteral("pergunta: Introduza a Diskette no Leitor e Click OK..."),
                                      QStringLiteral("aviso: Carregamento de dados abortado...")}));
  }
  {  // A staging folder that is a link is refused, its target untouched.
    const QString alvo = fx.pasta(QStringLiteral("alvo"));
    escrever(alvo + QStringLiteral("/ficar.txt"), "ficar");
    const QString prog2 = fx.pasta(QStringLiteral("prog2"));
    ASSERT_EQ(::symlink(QFile::encodeName(alvo).constData(),
                        QFile::encodeName(prog2 + QStringLiteral("/Cópia de Diskette")).constData()), 0);
    s.inserir(1);
    Utilizador u;
    EXPECT_EQ(lerDisquetes(s, prog2, u.chamadas()).fim, ResultadoLeitura::Abortado);
    EXPECT_TRUE(u.registo.value(0).startsWith(QStringLiteral("aviso: Erro Nº 75")));
    EXPECT_EQ(ler(alvo + QStringLiteral("/ficar.txt")), QByteArray("ficar"));
  }
}

// A medium whose root cannot be read (a failing stick) is neither empty nor read as empty:
// the error box names it and the reason; Retry reads it again, Cancel ends the run with
// nothing written to it and nothing gathered from it.
TEST(CopiaDisquetes, UmSuporteQueNaoSeListaNaoEVazioNemSeLeComoVazio) {
  for (const bool repetir : {true, false}) {
    SCOPED_TRACE(repetir);
    Fixture fx;
    fx.ficheiros({1000});
    SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
    Utilizador u;
    ChamadasLeitura c = u.chamadas();
    QStringList erros;
    c.erro = [&](const QString& t) {
      erros << t;
      plat::failListingForTests(0, 0);
      return repetir;
    };
    plat::failListingForTests(-1, EIO);
    const ResultadoCopia r = copiarParaDisquetes(s, fx.lista, 1, fx.total, c);
    plat::failListingForTests(0, 0);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(s.pasta(1)) && erros[0].contains(plat::razaoSistema(EIO))) << erros[0].toStdString();
    EXPECT_EQ(r.bytesPerdidos(), !repetir);
    EXPECT_EQ(QFileInfo::exists(s.pasta(1) + QStringLiteral("/ziv0.db_")), repetir);
    if (!repetir) continue;

    // Read back into a new program folder: its staging folder is made, not listed, so the
    // first listing is the medium's root.
    s.inserir(1);
    Utilizador v;
    ChamadasLeitura l = v.chamadas();
    erros.clear();
    l.erro = c.erro;
    plat::failListingForTests(1, EIO);
    ResultadoLeitura lido = lerDisquetes(s, fx.pasta(QStringLiteral("prog")), l);
    EXPECT_EQ(lido.fim, ResultadoLeitura::Completo);
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].contains(s.pasta(1)) && erros[0].contains(plat::razaoSistema(EIO))) << erros[0].toStdString();
    EXPECT_EQ(ler(lido.pastaDisquete + QStringLiteral("/ziv0.db_")), fx.dados[0]);

    s.inserir(1);
    Utilizador w;
    plat::failListingForTests(1, EIO);
    lido = lerDisquetes(s, fx.pasta(QStringLiteral("prog2")), w.chamadas());
    plat::failListingForTests(0, 0);
    EXPECT_EQ(lido.fim, ResultadoLeitura::Abortado);
    EXPECT_EQ(lido.carregados, 0);
    EXPECT_EQ(w.comeco(QStringLiteral("erro: ")).size(), 1);
    EXPECT_EQ(w.registo.back(), QStringLiteral("aviso: Carregamento de dados abortado..."));
    EXPECT_FALSE(QFileInfo::exists(lido.pastaDisquete + QStringLiteral("/ziv0.db_")));
  }
}

TEST(Restauro, NomesInsegurosLigacoesEEspeciaisRecusados) {
  Fixture fx;
  const QString origem = fx.pasta(QStringLiteral("copia/dentro"));
  escrever(origem + QStringLiteral("/bom.db_"), "bom");
  escrever(fx.base.filePath(QStringLiteral("copia/ziv_base.db_")), "fora da pasta");
  escrever(fx.base.filePath(QStringLiteral("segredo")), "segredo");
  ASSERT_EQ(::symlink(QFile::encodeName(fx.base.filePath(QStringLiteral("segredo"))).constData(),
                      QFile::encodeName(origem + QStringLiteral("/ligacao.db_")).constData()), 0);
  ASSERT_EQ(::mkfifo(QFile::encodeName(origem + QStringLiteral("/fila.db_")).constData(), 0644), 0);
  QDir().mkpath(origem + QStringLiteral("/sub"));
  fx.programa.write(QStringLiteral("ZIV_BASE.DB_"), "actual");

  const QStringList nomes = {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("../ziv_base.db_"),
                             QStringLiteral("..\\ziv_base.db_"), QStringLiteral("ligacao.db_"), QStringLiteral("fila.db_"),
                             QStringLiteral("sub"), QStringLiteral("bom.db_")};
  for (const QString& n : nomes.mid(0, 5)) EXPECT_FALSE(copias::nomeSeguro(n)) << n.toStdString();
  EXPECT_TRUE(copias::nomeSeguro(QStringLiteral("bom.db_")));

  // Any one of them refuses the whole restore, each named; the good file does not come alone.
  const ResultadoVolta v = copiarDeVolta(origem, nomes, fx.programa.path(), ChamadasCopia{});
  EXPECT_TRUE(v.copiados.isEmpty());
  EXPECT_EQ(v.ficheiros, 0);
  QStringList recusados;
  for (const copias::RecusaRestauro& x : v.recusas) recusados << x.nome;
  EXPECT_EQ(recusados, nomes.mid(0, 8));
  EXPECT_EQ(fx.programa.read(QStringLiteral("ZIV_BASE.DB_")), QByteArray("actual"));
  EXPECT_EQ(QDir(fx.programa.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase),
            QStringList{QStringLiteral("ZIV_BASE.DB_")});
  const ResultadoVolta bom = copiarDeVolta(origem, {QStringLiteral("bom.db_")}, fx.programa.path(), ChamadasCopia{});
  EXPECT_EQ(bom.copiados, QStringList{fx.programa.file(QStringLiteral("bom.db_"))});
  EXPECT_EQ(bom.bytes, 3);

  // The listing offers regular files only: no dotfiles, links, folders or special files.
  escrever(origem + QStringLiteral("/.escondido"), "x");
  escrever(origem + QStringLiteral("/LEIA.TXT"), "x");
  escrever(origem + QStringLiteral("/Notas"), "x");
  EXPECT_EQ(listarFicheiros(origem), (QStringList{QStringLiteral("bom.db_"), QStringLiteral("LEIA.TXT"), QStringLiteral("Notas")}));
  EXPECT_EQ(listarFicheiros(origem, QStringLiteral("*.txt")), QStringList{QStringLiteral("LEIA.TXT")});
  EXPECT_EQ(listarFicheiros(origem, QStringLiteral("*.DB_;notas")), (QStringList{QStringLiteral("bom.db_"), QStringLiteral("Notas")}));
  EXPECT_TRUE(listarFicheiros(fx.base.filePath(QStringLiteral("nenhuma"))).isEmpty());
}

TEST(Restauro, CopiaDeVoltaSobreFicheirosExistentes) {
  Fixture fx;
  const QString origem = fx.pasta(QStringLiteral("copia"));
  escrever(origem + QStringLiteral("/ziv_his.db_"), "novo his");
  escrever(origem + QStringLiteral("/ziv_cax.db_"), "novo cax");
  escrever(origem + QStringLiteral("/ziv_pla.db_"), "novo pla");
  fx.programa.write(QStringLiteral("ZIV_HIS.DB_"), "velho his");  // another spelling is replaced, not doubled
  QDir().mkpath(fx.programa.file(QStringLiteral("ziv_cax.db_/x")));  // the rename onto it fails
  const QStringList nomes = {QStringLiteral("ziv_his.db_"), QStringLiteral("ziv_cax.db_"), QStringLiteral("ziv_pla.db_")};

  // A file that cannot go in: nothing is replaced, not even the files before it, nor staged.
  Utilizador u;
  ChamadasCopia c = u.chamadas();
  QList<int> feitos;
  c.ficheiroFeito = [&](qint64 n) { feitos << int(n); };
  const ResultadoVolta v = copiarDeVolta(origem, nomes, fx.programa.path(), c);
  ASSERT_EQ(v.recusas.size(), 1);
  EXPECT_EQ(v.recusas[0].nome, QStringLiteral("ziv_cax.db_"));
  EXPECT_TRUE(v.recusas[0].razao.contains(QStringLiteral("pasta"))) << v.recusas[0].razao.toStdString();
  EXPECT_TRUE(v.copiados.isEmpty());
  EXPECT_EQ(v.falhados, nomes);
  EXPECT_TRUE(u.registo.isEmpty());
  EXPECT_TRUE(feitos.isEmpty());
  EXPECT_EQ(fx.programa.read(QStringLiteral("ZIV_HIS.DB_")), QByteArray("velho his"));
  EXPECT_FALSE(fx.programa.exists(QStringLiteral("ziv_pla.db_")));
  // No temporary file is left behind.
  EXPECT_EQ(QDir(fx.programa.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);

  // With the folder gone every file goes in, an existing one under its own spelling.
  QDir(fx.programa.file(QStringLiteral("ziv_cax.db_"))).removeRecursively();
  feitos.clear();
  const ResultadoVolta v1 = copiarDeVolta(origem, nomes, fx.programa.path(), c);
  EXPECT_EQ(v1.copiados, (QStringList{fx.programa.file(QStringLiteral("ZIV_HIS.DB_")), fx.programa.file(QStringLiteral("ziv_cax.db_")),
                                      fx.programa.file(QStringLiteral("ziv_pla.db_"))}));
  EXPECT_EQ(v1.ficheiros, 3);
  EXPECT_EQ(v1.bytes, 24);
  EXPECT_EQ(feitos, (QList<int>{1, 2, 3}));
  EXPECT_EQ(fx.programa.read(QStringLiteral("ZIV_HIS.DB_")), QByteArray("novo his"));
  EXPECT_FALSE(fx.programa.exists(QStringLiteral("ziv_his.db_")));
  EXPECT_EQ(QDir(fx.programa.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);

  // A program folder that refuses writing: the old file stays as it was, nothing is listed.
  fx.programa.write(QStringLiteral("ziv_pla.db_"), "velho pla");
  {
    calvtest::ReadOnlyFolder ro(fx.programa.path());
    Utilizador u2;
    const ResultadoVolta v2 = copiarDeVolta(origem, {QStringLiteral("ziv_pla.db_")}, fx.programa.path(), u2.chamadas());
    EXPECT_TRUE(v2.copiados.isEmpty());
    EXPECT_EQ(v2.falhados, QStringList{QStringLiteral("ziv_pla.db_")});
    EXPECT_EQ(u2.registo.value(0).left(14), QStringLiteral("erro: Erro Nº "));
  }
  EXPECT_EQ(fx.programa.read(QStringLiteral("ziv_pla.db_")), QByteArray("velho pla"));

  // Copying back from the program folder itself is refused.
  for (const QString& g : {fx.programa.path(), fx.programa.path() + QLatin1Char('/')})
    EXPECT_TRUE(copiarDeVolta(g, nomes, fx.programa.path(), ChamadasCopia{}).recusado);
}

TEST(Disquete, RaizDeUmVolumeMontadoDefinidaNasDefinicoes) {
  calvtest::TempProgramFolder pasta;
  FalhaFicheiro f;
  // Unset, missing, not a volume root, or the program folder's own volume: not ready.
  EXPECT_TRUE(raizDisquete(&f).isEmpty());
  EXPECT_EQ(f.numero, 71);
  copias::SuporteDisquete semDrive;
  EXPECT_EQ(semDrive.verificar().numero, 71);
  EXPECT_EQ(semDrive.criar(QStringLiteral("x"), &f), nullptr);
  EXPECT_EQ(f.numero, 71);
  const QString recusadas[] = {pasta.file(QStringLiteral("falta")), pasta.path(), QStringLiteral("/"), QDir::homePath()};
  for (const QString& r : recusadas) {
    ASSERT_TRUE(plat::gravarDefinicao(QString::fromLatin1(copias::kChaveDisquete), r).isEmpty());
    f = {};
    EXPECT_TRUE(raizDisquete(&f).isEmpty()) << r.toStdString();
    EXPECT_EQ(f.numero, 71);
  }
  // A volume of its own, named by its root, is the drive.
  const QStorageInfo shm(QStringLiteral("/dev/shm"));
  if (shm.isValid() && shm.rootPath() == QLatin1String("/dev/shm") &&
      QStorageInfo(pasta.path()).rootPath() != shm.rootPath()) {
    ASSERT_TRUE(plat::gravarDefinicao(QString::fromLatin1(copias::kChaveDisquete), QStringLiteral("/dev/shm/")).isEmpty());
    EXPECT_EQ(raizDisquete(&f), QStringLiteral("/dev/shm"));
    EXPECT_FALSE(f);
    copias::SuporteDisquete a;
    EXPECT_FALSE(a.verificar());
    EXPECT_EQ(a.raiz(), QStringLiteral("/dev/shm"));
    QTemporaryDir dentro(QStringLiteral("/dev/shm/calvXXXXXX"));
    ASSERT_TRUE(plat::gravarDefinicao(QString::fromLatin1(copias::kChaveDisquete), dentro.path()).isEmpty());
    EXPECT_TRUE(raizDisquete(&f).isEmpty());
  }
}

// A medium that takes every byte and keeps only their count, for files too big to store twice.
class SuporteContador : public copias::Suporte {
 public:
  explicit SuporteContador(QString raiz) : raiz_(std::move(raiz)) {}
  QString raiz() const override { return raiz_; }
  FalhaFicheiro verificar() override { return {}; }
  bool vazio(FalhaFicheiro* f) override {
    if (f) *f = {};
    return true;
  }
  FalhaFicheiro limpar() override { return {}; }
  QStringList ficheiros(FalhaFicheiro*) override { return {}; }
  FalhaFicheiro sincronizar() override { return {}; }
  qint64 livre() const override { return -1; }
  std::unique_ptr<copias::EscritaSuporte> criar(const QString& nome, FalhaFicheiro* f) override {
    if (f) *f = {};
    struct Escrita : copias::EscritaSuporte {
      qint64* n;
      explicit Escrita(qint64* c) : n(c) { *n = 0; }
      FalhaFicheiro escrever(const char*, qint64 k, qint64* e) override {
        *n += k;
        if (e) *e = k;
        return {};
      }
      FalhaFicheiro cortar(qint64 t) override {
        *n = t;
        return {};
      }
      FalhaFicheiro fechar() override { return {}; }
    };
    return std::make_unique<Escrita>(&bytes[nome]);
  }
  std::map<QString, qint64> bytes;

 private:
  QString raiz_;
};

TEST(CopiaDisquetes, FicheiroDeMaisDeUmGigabyte) {
  QTemporaryDir d;
  const QString grande = d.filePath(QStringLiteral("grande.db_"));
  const qint64 L = (qint64(1) << 30) + 5;
  {
    QFile f(grande);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(L));  // sparse: nothing is stored
  }
  SuporteContador s(d.path());
  Utilizador u;
  const ResultadoCopia r =
      copiarParaDisquetes(s, {ItemCopia{QStringLiteral("grande.db_"), grande}}, copias::estimativaDisquetes(L), L, u.chamadas());
  EXPECT_TRUE(u.registo.isEmpty());
  EXPECT_FALSE(r.bytesPerdidos());
  EXPECT_EQ(r.copiados, L);
  EXPECT_EQ(s.bytes[QStringLiteral("grande.db_")], L);
  EXPECT_EQ(s.bytes[QStringLiteral("Backup.lst")], 29);
}

// Runs f in a child process that ends at once, as a killed program, when `ate` is reached.
void correrAteMorrer(const std::function<void(const std::function<void()>& morrer)>& f) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    f([] { ::_exit(0); });
    ::_exit(1);
  }
  int estado = 0;
  ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
}

TEST(CopiaPasta, CopiaMortaAMeioDeixaACopiaAnteriorComoEstava) {
  // Both into the numbered folder reused after the 24th and into a chosen folder: a run
  // killed after any file leaves the older backup there whole, with its own record.
  for (const bool padrao : {true, false}) {
    for (int morte = 1; morte <= 3; ++morte) {
      Fixture fx;
      fx.ficheiros({5000, 40000, 70000});
      const QString prog = fx.programa.path();
      const QString destino = padrao ? pastaCopiaPadrao(prog, copias::proximaCopia(prog)) : fx.pasta(QStringLiteral("escolhida"));
      ASSERT_FALSE(copiarParaPasta(prog, destino, fx.lista, 1, fx.total, ChamadasCopia{}).bytesPerdidos());
      const QByteArray registoAntigo = ler(destino + QStringLiteral("/Backup.lst"));
      if (padrao) {  // the same number comes round again after the 24th
        for (int k = 1; k < copias::kCopiasNaSequencia; ++k) ASSERT_GT(copias::avancarSequencia(prog), 0);
      }
      // The program's files change; a new backup starts and is killed.
      for (int i = 0; i < fx.lista.size(); ++i) escrever(fx.lista[i].origem, conteudo(fx.dados[i].size() + 1000, 9));
      const qint64 total = fx.total + 3000;
      correrAteMorrer([&](const std::function<void()>& morrer) {
        ChamadasCopia c;
        int feitos = 0;
        c.ficheiroFeito = [&](qint64) {
          if (++feitos == morte) morrer();
        };
        copiarParaPasta(prog, destino, fx.lista, 1, total, c);
      });
      for (int i = 0; i < fx.lista.size(); ++i)
        EXPECT_EQ(ler(destino + QLatin1Char('/') + fx.lista[i].nome), fx.dados[i]) << padrao << morte << i;
      EXPECT_EQ(ler(destino + QStringLiteral("/Backup.lst")), registoAntigo) << padrao << morte;
      // The next run clears what the killed one left and ends whole.
      Utilizador u;
      ASSERT_FALSE(copiarParaPasta(prog, destino, fx.lista, 1, total, u.chamadas()).bytesPerdidos());
      EXPECT_EQ(lerBackupLst(destino)->TotalBytes, double(total));
      EXPECT_TRUE(QDir(padrao ? prog : destino).entryList({QStringLiteral(".copia-*")}, QDir::AllEntries | QDir::Hidden).isEmpty()) << padrao;
    }
  }
}

TEST(Restauro, FicheiroDiferenteDaListaDeSomasNaoERepostoNemOsOutros) {
  Fixture fx;
  fx.ficheiros({5000, 40000});
  const QString prog = fx.programa.path();
  const QString copia = fx.pasta(QStringLiteral("copia"));
  ASSERT_FALSE(copiarParaPasta(prog, copia, fx.lista, 1, fx.total, ChamadasCopia{}).bytesPerdidos());
  const auto somas = copias::lerSomas(copia);
  ASSERT_TRUE(somas);
  ASSERT_EQ(somas->size(), 2);
  EXPECT_EQ(somas->at(1).nome, QStringLiteral("ziv1.db_"));
  EXPECT_EQ(somas->at(1).tamanho, 40000);
  // Same length, other bytes: only the digest tells.
  QByteArray estragado = fx.dados[1];
  estragado[20000] = char(estragado[20000] ^ 0x55);
  escrever(copia + QStringLiteral("/ziv1.db_"), estragado);
  for (int i = 0; i < fx.lista.size(); ++i) escrever(fx.lista[i].origem, "actual");
  Utilizador u;
  u.respostas = {true, false};  // Retry reads it again; Cancel
  const ResultadoVolta v = copiarDeVolta(copia, {QStringLiteral("ziv0.db_"), QStringLiteral("ziv1.db_")}, prog, u.chamadas());
  EXPECT_TRUE(v.cancelado);
  EXPECT_EQ(u.comeco(QStringLiteral("erro: Erro Nº 52 - Ficheiro danificado ou inválido...")).size(), 2);
  for (int i = 0; i < fx.lista.size(); ++i) EXPECT_EQ(ler(fx.lista[i].origem), QByteArray("actual")) << i;
  EXPECT_TRUE(QDir(prog).entryList({QStringLiteral(".restauro-*")}, QDir::Files | QDir::Hidden).isEmpty());
  // Without a list and without the program's mark the same bytes are taken as they are, as
  // from any older backup.
  ASSERT_TRUE(QFile::remove(copia + QStringLiteral("/Backup.sum")));
  QFile::remove(copia + QLatin1Char('/') + QLatin1String(plat::kMarcaCopiaDoPrograma));
  const ResultadoVolta v2 = copiarDeVolta(copia, {QStringLiteral("ziv0.db_"), QStringLiteral("ziv1.db_")}, prog, ChamadasCopia{});
  EXPECT_EQ(v2.ficheiros, 2);
  EXPECT_EQ(ler(fx.lista[1].origem), estragado);
}

TEST(Restauro, RestauroMortoEmQualquerPassoDaOConjuntoAntigoOuONovo) {
  Fixture fx;
  const QString prog = fx.programa.path();
  const QString copia = fx.pasta(QStringLiteral("copia"));
  const QStringList nomes = {QStringLiteral("ziv_his.db_"), QStringLiteral("ziv_pla.db_"), QStringLiteral("ziv_cax.db_")};
  for (const QString& n : nomes) {
    escrever(copia + QLatin1Char('/') + n, "novo " + n.toUtf8());
    escrever(fx.programa.file(n), "velho " + n.toUtf8());
  }
  auto conjunto = [&] {
    QList<QByteArray> r;
    for (const QString& n : nomes) r << ler(fx.programa.file(n));
    return r;
  };
  const QList<QByteArray> antes = conjunto();
  const int passos = plat::rewriteStepsForTests(size_t(nomes.size()));
  for (int passo = 1; passo <= passos; ++passo) {
    for (const QString& n : nomes) escrever(fx.programa.file(n), "velho " + n.toUtf8());
    plat::stopRewriteAfterStepForTests(passo);
    copiarDeVolta(copia, nomes, prog, ChamadasCopia{});
    plat::stopRewriteAfterStepForTests(0);
    // The restart mends what the stop left.
    plat::recoverInterruptedRewrite();
    const QList<QByteArray> depois = conjunto();
    QList<QByteArray> novo;
    for (const QString& n : nomes) novo << "novo " + n.toUtf8();
    EXPECT_TRUE(depois == antes || depois == novo) << passo;
    EXPECT_TRUE(QDir(prog).entryList({QStringLiteral(".restauro-*")}, QDir::Files | QDir::Hidden).isEmpty()) << passo;
  }
}

TEST(CopiaDisquetes, SuporteQueRecusaTudoTerminaComUmCancelar) {
  // Read-only: every file would fail the same way; one Cancel ends the run.
  Fixture fx;
  fx.ficheiros({1000, 2000, 3000, 4000});
  SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
  Utilizador u;
  ResultadoCopia r;
  {
    calvtest::ReadOnlyFolder ro(s.pasta(1));
    r = copiarParaDisquetes(s, fx.lista, 1, fx.total, u.chamadas());
  }
  EXPECT_EQ(u.comeco(QStringLiteral("erro: ")).size(), 1) << u.registo.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(u.comeco(QStringLiteral("erro: ")).value(0).startsWith(QStringLiteral("erro: Erro Nº 70"))) << u.registo.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(r.bytesPerdidos() || r.interrompido);
}

TEST(CopiaDisquetes, SuporteQueRecusaUmFicheiroNovoETrocadoComoCheio) {
  // A root with room for two files: the third file asks for a new medium, as a full one.
  Fixture fx;
  fx.ficheiros({1000, 2000, 3000});
  SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
  s.limitarFicheiros(3);  // "Backup.lst" and two files
  Utilizador u;
  const ResultadoCopia r = copiarParaDisquetes(s, fx.lista, 1, fx.total, u.chamadas());
  EXPECT_EQ(u.registo, QStringList{QStringLiteral("pergunta: Disco Nº1 está Cheio...\r\nInsira um novo disco para continuar...")});
  EXPECT_FALSE(r.bytesPerdidos());
  EXPECT_EQ(r.discos, 2);
  EXPECT_EQ(ler(s.pasta(2) + QStringLiteral("/ziv2.db_")), fx.dados[2]);
  EXPECT_EQ(lerBackupLst(s.pasta(2))->NumDisco, 2);
  EXPECT_EQ(lerBackupLst(s.pasta(2))->TotalDiscos, 2);  // the media really used

  // Its restore gathers every byte; a count above the media used asks for no more.
  ASSERT_FALSE(copias::gravarBackupLst(s.pasta(1), copias::novoRegBackupLst(1, 5, fx.total)));
  Utilizador ul;
  s.inserir(1);
  const ResultadoLeitura l = lerDisquetes(s, fx.pasta(QStringLiteral("prog")), ul.chamadas());
  EXPECT_EQ(l.fim, ResultadoLeitura::Completo);
  EXPECT_EQ(ul.registo, (QStringList{QStringLiteral("pergunta: Introduza a diskette nº1"), QStringLiteral("pergunta: Introduza a diskette nº2")}));
}

// Files across the folder block (whole medium blocks after the remainder) come back byte
// for byte, and the list holds each one's digest.
TEST(Restauro, IdaEVoltaPorPastaEmBlocosGrandes) {
  Fixture fx;
  fx.ficheiros({1, copias::kBlocoCopia + 1, copias::kBlocoPasta, copias::kBlocoPasta + 1, 3 * copias::kBlocoPasta + copias::kBlocoCopia + 7});
  const QString pasta = fx.pasta(QStringLiteral("pasta"));
  ASSERT_FALSE(copiarParaPasta(fx.programa.path(), pasta, fx.lista, 1, fx.total, ChamadasCopia{}).bytesPerdidos());
  const auto somas = copias::lerSomas(pasta);
  ASSERT_TRUE(somas);
  ASSERT_EQ(somas->size(), fx.lista.size());
  for (int i = 0; i < fx.lista.size(); ++i) EXPECT_EQ(somas->at(i).soma, plat::resumoDe(fx.dados[i])) << i;
  calvtest::TempProgramFolder outro;
  const ResultadoVolta v = copiarDeVolta(pasta, listarFicheiros(pasta, QStringLiteral("ziv*")), outro.path(), ChamadasCopia{});
  EXPECT_EQ(v.bytes, fx.total);
  for (int i = 0; i < fx.lista.size(); ++i) EXPECT_EQ(ler(outro.file(fx.lista[i].nome)), fx.dados[i]) << i;
}

// The list of a backup made by the version before holds BLAKE2b-256 digests: a file that
// matches its line is restored, one changed since is refused.
TEST(Restauro, ListaDeSomasDaVersaoAnterior) {
  Fixture fx;
  fx.ficheiros({5000, 70000});
  const QString copia = fx.pasta(QStringLiteral("copia"));
  QByteArray lista;
  for (int i = 0; i < fx.lista.size(); ++i) {
    escrever(copia + QLatin1Char('/') + fx.lista[i].nome, fx.dados[i]);
    lista += QCryptographicHash::hash(fx.dados[i], QCryptographicHash::Blake2b_256).toHex() + ' ' +
             QByteArray::number(fx.dados[i].size()) + ' ' + fx.lista[i].nome.toUtf8() + '\n';
  }
  escrever(copia + QStringLiteral("/Backup.sum"), lista);
  ASSERT_FALSE(copias::gravarBackupLst(copia, copias::novoRegBackupLst(1, 1, 75000)));
  const QString prog = fx.programa.path();
  const QStringList nomes = {QStringLiteral("ziv0.db_"), QStringLiteral("ziv1.db_")};
  for (const ItemCopia& i : fx.lista) escrever(i.origem, "actual");
  const ResultadoVolta v = copiarDeVolta(copia, nomes, prog, ChamadasCopia{});
  EXPECT_FALSE(v.cancelado);
  EXPECT_EQ(v.ficheiros, 2);
  for (int i = 0; i < fx.lista.size(); ++i) EXPECT_EQ(ler(fx.lista[i].origem), fx.dados[i]) << i;

  QByteArray mudado = fx.dados[1];
  mudado[69999] = char(mudado[69999] ^ 1);
  escrever(copia + QStringLiteral("/ziv1.db_"), mudado);
  for (const ItemCopia& i : fx.lista) escrever(i.origem, "actual");
  Utilizador u;  // Cancel in the error box
  const ResultadoVolta v2 = copiarDeVolta(copia, nomes, prog, u.chamadas());
  EXPECT_TRUE(v2.cancelado);
  EXPECT_EQ(u.comeco(QStringLiteral("erro: Erro Nº 52")).size(), 1);
  for (const ItemCopia& i : fx.lista) EXPECT_EQ(ler(i.origem), QByteArray("actual"));
}

}  // namespace copiador_test

namespace copiador_test {

// Whether `pasta` holds one whole backup: its record, its checksum list and every file the
// list names at the length and digest it names. *quais gets the listed files' bytes.
// A file by its path's bytes.
QByteArray lerPorBytes(const QByteArray& caminho) {
  const int fd = ::open(caminho.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<em falta>";
  QByteArray b;
  char buf[65536];
  ssize_t k;
  while ((k = ::read(fd, buf, sizeof buf)) > 0) b.append(buf, k);
  ::close(fd);
  return b;
}

bool copiaInteira(const QString& pasta, std::map<QString, QByteArray>* quais = nullptr) {
  if (!lerBackupLst(pasta)) return false;
  const std::optional<QList<SomaFicheiro>> somas = copias::lerSomas(pasta);
  if (!somas || somas->isEmpty()) return false;
  std::map<QString, QByteArray> m;
  for (const SomaFicheiro& s : *somas) {
    // By the name's bytes: one that is not UTF-8 stands as its private-use characters.
    const QByteArray b = lerPorBytes(plat::nomeParaSistema(QDir(pasta).filePath(s.nome)));
    if (b.size() != s.tamanho || plat::resumoDe(b) != s.soma) return false;
    m[s.nome] = b;
  }
  if (quais) *quais = m;
  return true;
}

QStringList temporarias(const QString& pasta) {
  return QDir(pasta).entryList({QStringLiteral(".copia-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// A backup into a folder the user chose, which holds an older backup and a file of the
// user's own, killed after every step of the swap, with and without RENAME_EXCHANGE: after
// the recovery the folder always holds one whole backup (the old or the new), the user's
// file stays, and no temporary folder is left.
TEST(CopiaPasta, UmaCopiaInterrompidaDeixaSempreUmaCopiaInteira) {
  for (const bool semTroca : {false, true}) {
    SCOPED_TRACE(semTroca ? "without RENAME_EXCHANGE" : "with RENAME_EXCHANGE");
    Fixture fx;
    fx.ficheiros({3000, 70000});
    const QString prog = fx.programa.path();
    const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
    const QString pai = QFileInfo(escolhida).absolutePath();
    Utilizador u;
    ASSERT_TRUE(copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, u.chamadas()).registo.NumDisco == 1);
    escrever(escolhida + QStringLiteral("/notas.txt"), "as notas do tesoureiro");
    std::map<QString, QByteArray> velha;
    ASSERT_TRUE(copiaInteira(escolhida, &velha));
    // The program's files change: the next backup differs.
    escrever(fx.lista[0].origem, conteudo(5000, 9));
    escrever(fx.lista[1].origem, conteudo(65000, 8));
    const qint64 total = 70000;
    int passos = 0;
    for (int passo = 1; passo < 40; ++passo) {
      SCOPED_TRACE(passo);
      ParadasCopia paradas{passo, semTroca};
      Utilizador v;
      const ResultadoCopia r = copiarParaPasta(prog, escolhida, fx.lista, 1, total, v.chamadas(), nullptr, &paradas);
      const bool parou = paradas.parou;
      // The start after the kill.
      (void)RecuperarCopiasPasta(prog);
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(escolhida, &agora));
      EXPECT_TRUE(agora == velha || agora.at(QStringLiteral("ziv0.db_")) == conteudo(5000, 9));
      EXPECT_EQ(ler(escolhida + QStringLiteral("/notas.txt")), "as notas do tesoureiro");
      EXPECT_EQ(temporarias(pai), QStringList());
      if (!parou) {
        EXPECT_FALSE(r.interrompido);
        EXPECT_NE(agora, velha);
        break;
      }
      ++passos;
      // Back to the old backup for the next step.
      QDir(escolhida).removeRecursively();
      QDir().mkpath(escolhida);
      for (const auto& [nome, bytes] : velha) escrever(escolhida + QLatin1Char('/') + nome, bytes);
      escrever(escolhida + QStringLiteral("/notas.txt"), "as notas do tesoureiro");
      Utilizador w;
      ASSERT_TRUE(copiarParaPasta(prog, escolhida, {}, 1, 0, w.chamadas()).interrompido);  // refused: no files
      ASSERT_FALSE(copias::gravarSomas(escolhida, [&] {
        QList<SomaFicheiro> l;
        for (const auto& [nome, bytes] : velha) l << SomaFicheiro{nome, bytes.size(), plat::resumoDe(bytes)};
        return l;
      }()));
      ASSERT_FALSE(copias::gravarBackupLst(escolhida, copias::novoRegBackupLst(1, 1, 73000)));
      ASSERT_TRUE(copiaInteira(escolhida));
    }
    EXPECT_GE(passos, 10);
  }
}

// Without RENAME_EXCHANGE a kill between the two renames leaves no "Cópia de Segurança 01"
// until the start-up recovery: it puts the whole new one in its place and says so, and the
// old one is not left in a hidden folder for the next backup to delete.
TEST(CopiaPasta, OArranqueAcabaATrocaDaPastaNumerada) {
  calvtest::FixedClock relogio(2025, 3, 5, 14, 7);
  Fixture fx;
  fx.ficheiros({4000});
  const QString prog = fx.programa.path();
  const QString padrao = pastaCopiaPadrao(prog, 1);
  Utilizador u;
  QDir().mkpath(padrao);
  escrever(padrao + QStringLiteral("/antigo.db_"), "antigo");
  ASSERT_FALSE(copias::gravarSomas(padrao, {SomaFicheiro{QStringLiteral("antigo.db_"), 6, plat::resumoDe("antigo")}}));
  ASSERT_FALSE(copias::gravarBackupLst(padrao, copias::novoRegBackupLst(1, 1, 6)));
  ParadasCopia paradas{2, true};  // the mark, the old one moved aside
  copiarParaPasta(prog, padrao, fx.lista, 1, fx.total, u.chamadas(), nullptr, &paradas);
  ASSERT_TRUE(paradas.parou);
  EXPECT_FALSE(QFileInfo::exists(padrao));
  const QString dito = RecuperarCopiasPasta(prog);
  EXPECT_TRUE(dito.contains(QStringLiteral("Cópia de Segurança 01"))) << dito.toStdString();
  std::map<QString, QByteArray> agora;
  EXPECT_TRUE(copiaInteira(padrao, &agora));
  EXPECT_EQ(agora, fx.novos());
  EXPECT_EQ(temporarias(prog), QStringList());
  EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
}

// FIFOs under the marks' names in the older numbered folder are not waited on: the swap
// writes its marks past them (a mark it cannot write is a failure, Retry goes on), and the
// new backup takes the place.
TEST(CopiaPasta, FifosComONomeDasMarcasNaPastaNumeradaNaoParamACopia) {
  for (const bool semTroca : {false, true}) {
    SCOPED_TRACE(semTroca ? "without RENAME_EXCHANGE" : "with RENAME_EXCHANGE");
    Fixture fx;
    fx.ficheiros({4000});
    const QString prog = fx.programa.path();
    const QString padrao = pastaCopiaPadrao(prog, 1);
    QDir().mkpath(padrao);
    for (const char* m : {".calvenor2017-copia", ".troca"})
      ASSERT_EQ(::mkfifo(QFile::encodeName(padrao + QLatin1Char('/') + QLatin1String(m)).constData(), 0644), 0);
    Utilizador u;
    u.respostas = {true};  // Retry
    ParadasCopia paradas{0, semTroca};
    const ResultadoCopia r = copiarParaPasta(prog, padrao, fx.lista, 1, fx.total, u.chamadas(), nullptr, &paradas);
    EXPECT_FALSE(r.interrompido);
    EXPECT_FALSE(r.bytesPerdidos());
    EXPECT_EQ(u.comeco(QStringLiteral("erro")).size(), semTroca ? 1 : 0);
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(padrao, &agora));
    EXPECT_EQ(agora, fx.novos());
    EXPECT_EQ(temporarias(prog), QStringList());
  }
}

// Hidden ".copia-*" folders of killed backups (no swap pending) go at the start.
TEST(CopiaPasta, PastasTemporariasSemTrocaSaoRemovidasNoArranque) {
  Fixture fx;
  const QString prog = fx.programa.path();
  for (const char* n : {".copia-a1b2c3", ".copia-zzzzzz"}) {
    QDir().mkpath(prog + QLatin1Char('/') + QLatin1String(n));
    escrever(prog + QLatin1Char('/') + QLatin1String(n) + QStringLiteral("/ziv0.db_"), QByteArray(100000, 'x'));
  }
  fx.programa.write(QStringLiteral("ziv0.db_"), "fica");
  EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
  EXPECT_EQ(temporarias(prog), QStringList());
  EXPECT_EQ(fx.programa.read(QStringLiteral("ziv0.db_")), "fica");
}

// A backup of no file (a program folder that could not be listed) is refused with a
// message, and the older backup in that folder stays whole.
TEST(CopiaPasta, UmaCopiaSemFicheirosERecusada) {
  Fixture fx;
  fx.ficheiros({3000});
  const QString prog = fx.programa.path();
  const QString padrao = pastaCopiaPadrao(prog, copias::proximaCopia(prog));
  Utilizador u;
  copiarParaPasta(prog, padrao, fx.lista, 1, fx.total, u.chamadas());
  ASSERT_TRUE(copiaInteira(padrao));
  Utilizador v;
  const ResultadoCopia r = copiarParaPasta(prog, padrao, {}, 1, 0, v.chamadas());
  EXPECT_TRUE(r.interrompido);
  EXPECT_EQ(v.registo, QStringList{QStringLiteral("aviso: ") + QString::fromUtf8(copias::kTextoSemFicheiros)});
  EXPECT_TRUE(copiaInteira(padrao));
  SuporteTeste s(fx.pasta(QStringLiteral("media")), 100 * 1024);
  Utilizador w;
  EXPECT_TRUE(copiarParaDisquetes(s, {}, 1, 0, w.chamadas()).interrompido);
  EXPECT_EQ(w.registo, QStringList{QStringLiteral("aviso: ") + QString::fromUtf8(copias::kTextoSemFicheiros)});
}

// A flush that fails anywhere in a folder backup is a failed backup: the older one stands.
TEST(CopiaPasta, UmaSincronizacaoFalhadaNaoEUmaCopiaFeita) {
  Fixture fx;
  fx.ficheiros({3000, 40000});
  const QString prog = fx.programa.path();
  const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
  Utilizador u;
  copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, u.chamadas());
  std::map<QString, QByteArray> velha;
  ASSERT_TRUE(copiaInteira(escolhida, &velha));
  int falhas = 0;
  for (int n = 1; n < 30; ++n) {
    escrever(fx.lista[0].origem, conteudo(3000, 100 + n));
    Utilizador v;
    ResultadoCopia r;
    {
      calvtest::FailingSync falha(n);
      r = copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, v.chamadas());
    }
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(escolhida, &agora)) << n;
    if (!r.interrompido && !r.bytesPerdidos()) {
      EXPECT_EQ(agora.at(QStringLiteral("ziv0.db_")), conteudo(3000, 100 + n)) << n;
      velha = agora;
      continue;
    }
    ++falhas;
    EXPECT_FALSE(v.comeco(QStringLiteral("erro: ")).isEmpty()) << n;
    // Before its commit the older backup stands; a flush that fails after it leaves the new
    // one for the next start to end.
    if (agora != velha) {
      EXPECT_EQ(agora.at(QStringLiteral("ziv0.db_")), conteudo(3000, 100 + n)) << n;
      EXPECT_TRUE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst"))) << n;
      velha = agora;
    }
    (void)RecuperarCopiasPasta(prog);
    EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst"))) << n;
    EXPECT_TRUE(copiaInteira(escolhida)) << n;
  }
  EXPECT_GE(falhas, 3);
}

// The restore never brings the backup's record, its checksum list or the program's state
// into the program folder.
TEST(CopiaDeVolta, NaoTrazORegistoNemOEstadoDoPrograma) {
  Fixture fx;
  const QString origem = fx.pasta(QStringLiteral("copia"));
  escrever(origem + QStringLiteral("/ziv0.db_"), "dados");
  escrever(origem + QStringLiteral("/Backup.lst"), QByteArray(29, '\0'));
  escrever(origem + QStringLiteral("/.Gravacao.jnl"), "CALVENOR-GRAVACAO 2\n");
  escrever(origem + QStringLiteral("/.ziv0.db_.Ab12Cd"), "carga");
  Utilizador u;
  const ResultadoVolta r = copiarDeVolta(
      origem, {QStringLiteral("ziv0.db_"), QStringLiteral("Backup.lst"), QStringLiteral(".Gravacao.jnl"),
               QStringLiteral(".ziv0.db_.Ab12Cd")},
      fx.programa.path(), u.chamadas());
  EXPECT_EQ(r.ficheiros, 1);
  EXPECT_EQ(fx.programa.read(QStringLiteral("ziv0.db_")), "dados");
  EXPECT_FALSE(fx.programa.exists(QStringLiteral("Backup.lst")));
  EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Gravacao.jnl")));
  EXPECT_FALSE(fx.programa.exists(QStringLiteral(".ziv0.db_.Ab12Cd")));
  EXPECT_EQ(r.falhados.size(), 3);
}

}  // namespace copiador_test

namespace copiador_test {

// A backup stopped by a full disk at any of its writes, into the numbered folder or into a
// folder the user chose, leaves the older backup there byte for byte, with the user's own
// file beside it: none of the run's partial files goes into it. The files grow in size, so
// a limit below one file's size stops the run inside that file once the smaller ones are
// whole; with files of one byte the checksum list is the first write to fail.
TEST(CopiaPasta, UmDiscoCheioEmQualquerEscritaDeixaACopiaAnteriorByteAByte) {
  const struct {
    std::vector<qint64> tamanhos;
    std::vector<qint64> limites;
  } casos[] = {
      {{1000, 40000, copias::kBlocoPasta + 500000},
       {0, 1, 999, 1000, 20000, 39999, 40000, 300000, copias::kBlocoPasta / 2, copias::kBlocoPasta + 1000}},
      {{1, 1, 1}, {1, 20, 60}},
  };
  for (const bool padrao : {true, false}) {
    for (const auto& caso : casos) {
      Fixture fx;
      fx.ficheiros({caso.tamanhos.begin(), caso.tamanhos.end() - 1});
      const QString prog = fx.programa.path();
      const QString destino = padrao ? pastaCopiaPadrao(prog, 1) : fx.pasta(QStringLiteral("escolhida"));
      Utilizador u;
      ASSERT_FALSE(copiarParaPasta(prog, destino, fx.lista, 1, fx.total, u.chamadas()).bytesPerdidos());
      if (!padrao) escrever(destino + QStringLiteral("/carta.txt"), "a carta do presidente");
      const std::map<QString, QByteArray> antes = calvtest::folderContents(destino);
      // The next backup takes a file the older one lacks, and the others have changed.
      escrever(fx.programa.file(QStringLiteral("Barra_amarela.wmf")), conteudo(caso.tamanhos.back(), 7));
      QList<ItemCopia> lista = fx.lista;
      lista << ItemCopia{QStringLiteral("Barra_amarela.wmf"), fx.programa.file(QStringLiteral("Barra_amarela.wmf"))};
      qint64 total = caso.tamanhos.back();
      for (int i = 0; i < fx.lista.size(); ++i) {
        escrever(fx.lista[i].origem, conteudo(caso.tamanhos[size_t(i)], 50 + i));
        total += caso.tamanhos[size_t(i)];
      }
      for (const qint64 limite : caso.limites) {
        SCOPED_TRACE(testing::Message() << (padrao ? "numbered " : "chosen ") << caso.tamanhos.size() << " " << limite);
        if (padrao) {  // the same number again
          for (int k = 1; k < copias::kCopiasNaSequencia; ++k) ASSERT_GT(copias::avancarSequencia(prog), 0);
        }
        Utilizador v;  // Cancel in the error box
        std::optional<calvtest::FullDisk> cheio;
        ChamadasLeitura c = v.chamadas();
        c.ficheiro = [&](const QString&, const QString&) {  // from the first file on
          if (!cheio) cheio.emplace(limite);
        };
        const ResultadoCopia r = copiarParaPasta(prog, destino, lista, 1, total, c);
        cheio.reset();
        EXPECT_TRUE(r.interrompido || r.bytesPerdidos());
        EXPECT_FALSE(v.comeco(QStringLiteral("erro: Erro Nº 61")).isEmpty()) << v.registo.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(calvtest::folderContents(destino), antes);
        EXPECT_EQ(temporarias(QFileInfo(destino).absolutePath()), QStringList());
      }
    }
  }
}

// A restore of a backup that is not whole changes no byte and no entry of the program
// folder, leaves no staged file or journal there, and names the file and why: every file to
// restore is asked for by name (as the restore window lists them before the backup is
// spoilt). A whole backup, and one without the program's mark or a checksum list, come back.
TEST(Restauro, UmaCopiaQueNaoEstaInteiraNaoMudaNadaNaPastaDoPrograma) {
  using namespace copiasestragadas;
  for (const Estrago& e : estragos()) {
    SCOPED_TRACE(e.caso);
    Fixture fx;
    const QString prog = fx.programa.path();
    const QString copia = fx.pasta(QStringLiteral("Cópia de Segurança 03"));
    ASSERT_TRUE(fazerCopia(copia));
    e.estragar(copia, fx.pasta(QStringLiteral("fora")));
    for (const Ficheiro& f : ficheiros()) fx.programa.write(f.nome, "actual " + f.nome.toUtf8());
    fx.programa.write(QStringLiteral("Calvenor2017.ini"), "[Copias]\n");
    QDir(prog).mkdir(QStringLiteral("Cópia de Diskette"));
    const std::map<QString, QByteArray> antes = retrato(prog);
    QStringList caixas;
    ChamadasCopia c;
    c.erro = [&](const QString& t) {
      caixas << t;
      return false;  // Cancel
    };
    c.avisar = [&](const QString& t) { caixas << t; };
    const ResultadoVolta v = copiarDeVolta(copia, nomes(), prog, c);
    if (e.fim == Fim::Reposta) {
      EXPECT_TRUE(v.recusas.isEmpty() && !v.cancelado && caixas.isEmpty()) << caixas.join(u'|').toStdString();
      EXPECT_EQ(v.ficheiros, ficheiros().size());
      EXPECT_EQ(retrato(prog), reposta(antes, copia));
      continue;
    }
    EXPECT_EQ(retrato(prog), antes);
    EXPECT_EQ(v.ficheiros, 0);
    EXPECT_TRUE(v.copiados.isEmpty());
    const QString texto = e.fim == Fim::Recusada ? copias::textoRecusas(copia, v.recusas) : caixas.join(u'|');
    EXPECT_EQ(e.fim == Fim::Recusada, !v.recusas.isEmpty()) << texto.toStdString();
    EXPECT_EQ(e.fim == Fim::Cancelada, v.cancelado);
    EXPECT_TRUE(texto.contains(e.nome) && texto.contains(e.razao)) << texto.toStdString();
  }
}

// A refusal names a screenful of files at most, and how many more.
TEST(Restauro, UmaRecusaNomeiaUmEcraDeFicheirosNoMaximo) {
  Fixture fx;
  const QString copia = fx.pasta(QStringLiteral("copia"));
  QList<SomaFicheiro> somas;
  for (int i = 0; i < 25; ++i) somas.append({QStringLiteral("falta%1.db_").arg(i, 2, 10, QLatin1Char('0')), 1, "00"});
  ASSERT_FALSE(copias::gravarSomas(copia, somas));
  ASSERT_FALSE(copias::gravarBackupLst(copia, copias::novoRegBackupLst(1, 1, 25)));
  const ResultadoVolta v = copiarDeVolta(copia, {}, fx.programa.path(), ChamadasCopia{});
  EXPECT_EQ(v.recusas.size(), 25);
  const QString texto = copias::textoRecusas(copia, v.recusas);
  EXPECT_TRUE(texto.contains(QStringLiteral("falta19.db_")));
  EXPECT_FALSE(texto.contains(QStringLiteral("falta20.db_")));
  EXPECT_TRUE(texto.endsWith(QStringLiteral("… e mais 5 ficheiros."))) << texto.toStdString();
}

// Beside a folder the user chose only a folder this program made and recorded is ever
// touched: planted ".copia-*" folders holding a swap mark (naming a folder that is not there,
// or the chosen folder itself, with a file and even the run's mark) and a user's own empty
// one stay as they were, and no folder is made beside the chosen one. In the program folder
// a swap mark that names anything but a numbered backup folder moves nothing.
TEST(CopiaPasta, PastasPlantadasAoLadoDaEscolhidaFicamComoEstavam) {
  Fixture fx;
  fx.ficheiros({3000});
  const QString prog = fx.programa.path();
  const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
  const QString pai = QFileInfo(escolhida).absolutePath();
  const auto plantar = [](const QString& pasta, const std::map<QString, QByteArray>& ficheiros) {
    QDir().mkpath(pasta);
    for (const auto& [n, b] : ficheiros) escrever(pasta + QLatin1Char('/') + n, b);
  };
  plantar(pai + QStringLiteral("/.copia-a1b2c3"), {{QStringLiteral(".troca"), "fotos\n"}});
  plantar(pai + QStringLiteral("/.copia-d4e5f6"), {{QStringLiteral(".troca"), "escolhida\n"},
                                                   {QStringLiteral(".calvenor2017-copia"), ""},
                                                   {QStringLiteral("ziv0.db_"), "plantado"}});
  plantar(pai + QStringLiteral("/.copia-g7h8i9.antiga"), {{QStringLiteral(".troca"), "escolhida\n"},
                                                          {QStringLiteral(".calvenor2017-copia"), ""}});
  QDir().mkpath(pai + QStringLiteral("/.copia-zzzzzz"));  // the user's own, empty
  plantar(prog + QStringLiteral("/Socios"), {{QStringLiteral("socios.dbf"), "os sócios"}});
  plantar(prog + QStringLiteral("/.copia-j1k2l3"), {{QStringLiteral(".troca"), "Socios\n"}, {QStringLiteral("ziv9.db_"), "x"}});
  plantar(prog + QStringLiteral("/.copia-m4n5o6"), {{QStringLiteral(".troca"), "Novos\n"}, {QStringLiteral("ziv9.db_"), "x"}});
  auto lado = [&] {
    std::map<QString, QByteArray> m;
    for (const QString& n : temporarias(pai))
      for (const auto& [f, b] : calvtest::folderContents(pai + QLatin1Char('/') + n)) m[n + QLatin1Char('/') + f] = b;
    return m;
  };
  const std::map<QString, QByteArray> antes = lado();
  const QStringList temporariasAntes = temporarias(pai);
  Utilizador u;
  EXPECT_FALSE(copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, u.chamadas()).interrompido);
  (void)RecuperarCopiasPasta(prog);
  EXPECT_EQ(temporarias(pai), temporariasAntes);
  EXPECT_EQ(lado(), antes);
  EXPECT_FALSE(QFileInfo::exists(pai + QStringLiteral("/fotos")));
  EXPECT_TRUE(copiaInteira(escolhida));
  EXPECT_FALSE(QFileInfo::exists(escolhida + QStringLiteral("/.calvenor2017-copia")));
  EXPECT_FALSE(QFileInfo::exists(escolhida + QStringLiteral("/.troca")));
  EXPECT_EQ(calvtest::folderContents(prog + QStringLiteral("/Socios")),
            (std::map<QString, QByteArray>{{QStringLiteral("socios.dbf"), "os sócios"}}));
  EXPECT_FALSE(QFileInfo::exists(prog + QStringLiteral("/Novos")));
}

// A backup into a chosen folder outside the program folder, cut after each step of its
// swap (with RENAME_EXCHANGE and without), is mended by the next start of the program,
// which knows the folder from the pending swaps it recorded and says what it did: the folder
// holds one whole backup and the user's own letter, nothing is left beside it, and the
// record of the pending swap is gone.
TEST(CopiaPasta, UmaTrocaCortadaNumaPastaEscolhidaERemendadaNoArranque) {
  for (const bool semTroca : {false, true}) {
    SCOPED_TRACE(semTroca ? "without RENAME_EXCHANGE" : "with RENAME_EXCHANGE");
    Fixture fx;
    fx.ficheiros({3000, 70000});
    const QString prog = fx.programa.path();
    const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
    const QString pai = QFileInfo(escolhida).absolutePath();
    ASSERT_FALSE(escolhida.startsWith(prog));
    ASSERT_FALSE(copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, ChamadasCopia{}).bytesPerdidos());
    escrever(escolhida + QStringLiteral("/carta.txt"), "a carta do presidente");
    const std::map<QString, QByteArray> velha = calvtest::folderContents(escolhida);
    escrever(fx.lista[0].origem, conteudo(5000, 9));
    int cortes = 0;
    for (int passo = 1; passo < 40; ++passo) {
      SCOPED_TRACE(passo);
      ParadasCopia paradas{passo, semTroca};
      Utilizador v;
      copiarParaPasta(prog, escolhida, fx.lista, 1, 73000 + 2000, v.chamadas(), nullptr, &paradas);
      if (!paradas.parou) break;
      ++cortes;
      EXPECT_TRUE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
      const QString dito = RecuperarCopiasPasta(prog);  // the next start
      EXPECT_TRUE(dito.contains(escolhida)) << dito.toStdString();
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(escolhida, &agora));
      EXPECT_TRUE(agora.at(QStringLiteral("ziv0.db_")) == fx.dados[0] || agora.at(QStringLiteral("ziv0.db_")) == conteudo(5000, 9));
      EXPECT_EQ(ler(escolhida + QStringLiteral("/carta.txt")), "a carta do presidente");
      EXPECT_EQ(temporarias(pai), QStringList());
      EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
      for (const char* marca : {".troca", ".calvenor2017-copia", ".levadas"})
        EXPECT_FALSE(QFileInfo::exists(escolhida + QLatin1Char('/') + QLatin1String(marca))) << marca;
      EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
      // Back to the older backup for the next cut.
      QDir(escolhida).removeRecursively();
      QDir().mkpath(escolhida);
      for (const auto& [nome, bytes] : velha) escrever(escolhida + QLatin1Char('/') + nome, bytes);
    }
    EXPECT_GE(cortes, 10);
    EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
  }
}

// The mending's flush of the folder is checked: when it fails the start says so and keeps
// the pending swap for the next start, which ends it.
TEST(CopiaPasta, UmaSincronizacaoFalhadaNoRemendoNaoEUmRemendoFeito) {
  Fixture fx;
  fx.ficheiros({4000});
  const QString prog = fx.programa.path();
  const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
  ParadasCopia inteira;
  ASSERT_FALSE(copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &inteira).bytesPerdidos());
  ASSERT_GT(inteira.passoDoCompromisso, 0);
  escrever(fx.lista[0].origem, conteudo(4000, 3));
  ParadasCopia paradas{inteira.passoDoCompromisso};  // committed, nothing put in place yet
  copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &paradas);
  ASSERT_TRUE(paradas.parou);
  QString dito;
  {
    calvtest::FailingSync falha(1);
    dito = RecuperarCopiasPasta(prog);
  }
  EXPECT_TRUE(dito.contains(QStringLiteral("não foi possível"))) << dito.toStdString();
  EXPECT_TRUE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
  // A backup run meets the same failure first: it stops rather than end in success.
  {
    calvtest::FailingSync falha(1);
    Utilizador u;
    const ResultadoCopia r = copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, u.chamadas());
    EXPECT_TRUE(r.interrompido);
    EXPECT_FALSE(u.comeco(QStringLiteral("erro: ")).isEmpty());
  }
  // The start after them flushes what they did and ends the record.
  dito = RecuperarCopiasPasta(prog);
  EXPECT_FALSE(dito.contains(QStringLiteral("não foi possível"))) << dito.toStdString();
  std::map<QString, QByteArray> agora;
  EXPECT_TRUE(copiaInteira(escolhida, &agora));
  EXPECT_EQ(agora[QStringLiteral("ziv0.db_")], conteudo(4000, 3));
  EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
}

}  // namespace copiador_test

namespace copiador_test {

// Printable as gtest shows std::string (a name that is not UTF-8 as its bytes).
using Retrato = std::map<std::string, std::string>;

// Every entry under `pasta` by its bytes (names that are not UTF-8 included, links not
// followed): a folder by its mode, a file by its mode and bytes, a link by its target.
Retrato retrato(const QByteArray& pasta) {
  Retrato m;
  struct stat st {};
  if (::lstat(pasta.constData(), &st) != 0) return m;
  m["."] = "pasta " + QByteArray::number(st.st_mode & 07777, 8).toStdString();
  std::function<void(const QByteArray&)> ver = [&](const QByteArray& rel) {
    const QByteArray onde = rel.isEmpty() ? pasta : pasta + '/' + rel;
    DIR* d = ::opendir(onde.constData());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
      const QByteArray n(e->d_name);
      if (n == "." || n == "..") continue;
      const QByteArray r = rel.isEmpty() ? n : rel + '/' + n;
      const QByteArray c = pasta + '/' + r;
      if (::lstat(c.constData(), &st) != 0) continue;
      if (S_ISDIR(st.st_mode)) {
        m[r.toStdString()] = "pasta " + QByteArray::number(st.st_mode & 07777, 8).toStdString();
        ver(r);
      } else if (S_ISLNK(st.st_mode)) {
        char alvo[4096];
        const ssize_t k = ::readlink(c.constData(), alvo, sizeof alvo);
        m[r.toStdString()] = "ligacao " + std::string(alvo, size_t(k > 0 ? k : 0));
      } else {
        QByteArray b("especial");
        if (const int fd = S_ISREG(st.st_mode) ? ::open(c.constData(), O_RDONLY | O_NOFOLLOW) : -1; fd >= 0) {
          b.clear();
          char buf[65536];
          for (ssize_t k; (k = ::read(fd, buf, sizeof buf)) > 0;) b.append(buf, k);
          ::close(fd);
        }
        m[r.toStdString()] = (QByteArray("ficheiro ") + QByteArray::number(st.st_mode & 07777, 8) + ' ' + b).toStdString();
      }
    }
    ::closedir(d);
  };
  ver({});
  return m;
}

// A chosen folder as a user keeps it: a letter, a letter named in Latin-1 as disks from
// Windows have them, a folder of photos, and an older backup that has a file the new one
// lacks and whose checksum list names the letter too. Mode 0755.
struct PastaDoUtilizador {
  QString caminho;
  QByteArray nativo;
  // QDir cannot remove a name that is not UTF-8: it goes by its bytes.
  ~PastaDoUtilizador() {
    if (!nativo.isEmpty()) ::unlink((nativo + "/carta\xe7.txt").constData());
  }
  void preparar(const QString& p) {
    caminho = p;
    nativo = QFile::encodeName(p);
    QDir().mkpath(p);
    ASSERT_EQ(::chmod(nativo.constData(), 0755), 0);
    escrever(p + QStringLiteral("/carta.txt"), "a carta do presidente");
    {
      const QByteArray latin = nativo + "/carta\xe7.txt";
      const int fd = ::open(latin.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, "cedilha", 7), 7);
      ::close(fd);
    }
    QDir().mkpath(p + QStringLiteral("/fotos"));
    escrever(p + QStringLiteral("/fotos/festa.jpg"), "fotografia");
    const QByteArray antigo = "de uma cópia anterior", carta = "a carta do presidente";
    escrever(p + QStringLiteral("/antigo.db_"), antigo);
    ASSERT_FALSE(copias::gravarSomas(p, {SomaFicheiro{QStringLiteral("antigo.db_"), antigo.size(), plat::resumoDe(antigo)},
                                         SomaFicheiro{QStringLiteral("carta.txt"), carta.size(), plat::resumoDe(carta)}}));
    ASSERT_FALSE(copias::gravarBackupLst(p, copias::novoRegBackupLst(1, 1, 42)));
  }
  // The entries that are the user's (all but the backup's own names).
  Retrato doUtilizador(const QList<ItemCopia>& lista) const {
    Retrato m = retrato(nativo);
    for (const ItemCopia& i : lista) m.erase(QFile::encodeName(i.nome).toStdString());
    for (const char* n : {"Backup.lst", "Backup.sum", ".Backup.calvenor2017"}) m.erase(n);
    std::erase_if(m, [](const auto& e) { return e.first.rfind(".copia-", 0) == 0; });  // the run's temporaries
    return m;
  }
};

// An ordinary backup into a chosen folder writes its own files there and leaves the rest
// byte for byte: the folder's mode, a Latin-1 name, a subfolder, the older backup's extra
// file and a letter that the older checksum list names.
TEST(CopiaPasta, NumaPastaEscolhidaSoEscreveOsSeusFicheiros) {
  Fixture fx;
  fx.ficheiros({3000, 70000});
  const QString prog = fx.programa.path();
  PastaDoUtilizador p;
  p.preparar(fx.base.filePath(QStringLiteral("escolhida")));
  const Retrato antes = p.doUtilizador(fx.lista);
  ASSERT_EQ(antes.size(), 6u);  // ".", the two letters, the folder and its photo, "antigo.db_"
  for (int vez = 0; vez < 2; ++vez) {
    Utilizador u;
    const ResultadoCopia r = copiarParaPasta(prog, p.caminho, fx.lista, 1, fx.total, u.chamadas());
    EXPECT_FALSE(r.interrompido);
    EXPECT_FALSE(r.bytesPerdidos());
    EXPECT_TRUE(u.registo.isEmpty()) << u.registo.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(p.doUtilizador(fx.lista), antes) << vez;
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(p.caminho, &agora));
    EXPECT_EQ(agora, fx.novos());
    EXPECT_EQ(ler(p.caminho + QStringLiteral("/.Backup.calvenor2017")), "CALVENOR2017-COPIA 1\n");
    EXPECT_EQ(temporarias(fx.base.path()), QStringList());
    EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
  }
}

}  // namespace copiador_test

namespace copiador_test {

QStringList temporariosDaPasta(const QString& pasta) {
  return QDir(pasta).entryList({QStringLiteral(".copia-*")}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The same backup killed after every step of its run, and the next start killed after every
// step of its own, then a whole start: the user's entries and the folder's mode stay byte for
// byte at every point, and the end is the older backup or the new one whole, with no
// temporary and no record left.
TEST(CopiaPasta, NumaPastaEscolhidaMortaEmQualquerPassoSoMexeNosSeusFicheiros) {
  int corridasParadas = 0, arranquesParados = 0;
  bool nova = false, velha = false;
  for (int k = 1; k < 60; ++k) {
    bool paradaAqui = false;
    for (int j = 1; j < 60; ++j) {
      SCOPED_TRACE(testing::Message() << "run stopped after " << k << ", start after " << j);
      Fixture fx;
      fx.ficheiros({3000, 70000});
      const QString prog = fx.programa.path();
      PastaDoUtilizador p;
      p.preparar(fx.base.filePath(QStringLiteral("escolhida")));
      std::map<QString, QByteArray> anterior;
      ASSERT_TRUE(copiaInteira(p.caminho, &anterior));
      const Retrato antes = p.doUtilizador(fx.lista);
      ParadasCopia corrida{k};
      Utilizador u;
      copiarParaPasta(prog, p.caminho, fx.lista, 1, fx.total, u.chamadas(), nullptr, &corrida);
      if (!corrida.parou) break;
      paradaAqui = true;
      EXPECT_TRUE(u.registo.isEmpty()) << u.registo.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(p.doUtilizador(fx.lista), antes);
      if (k < corrida.passoDoCompromisso || corrida.passoDoCompromisso == 0) {
        std::map<QString, QByteArray> agora;
        EXPECT_TRUE(copiaInteira(p.caminho, &agora));  // until the commit, the older backup
        EXPECT_EQ(agora, anterior);
      }
      ParadasCopia arranque{j};
      (void)RecuperarCopiasPasta(prog, &arranque);
      EXPECT_EQ(p.doUtilizador(fx.lista), antes);
      const QString dito = RecuperarCopiasPasta(prog);
      if (!arranque.parou) {
        EXPECT_EQ(dito, QString());
      }
      EXPECT_EQ(p.doUtilizador(fx.lista), antes);
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(p.caminho, &agora));
      const bool eNova = agora == fx.novos();
      EXPECT_TRUE(eNova || agora == anterior);
      if (eNova) {
        EXPECT_EQ(ler(p.caminho + QStringLiteral("/.Backup.calvenor2017")), "CALVENOR2017-COPIA 1\n");
      }
      nova = nova || eNova;
      velha = velha || agora == anterior;
      EXPECT_EQ(temporariosDaPasta(p.caminho), QStringList());
      EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
      EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
      if (!arranque.parou) break;
      ++arranquesParados;
    }
    if (!paradaAqui) break;
    ++corridasParadas;
  }
  EXPECT_GE(corridasParadas, 15);
  EXPECT_GE(arranquesParados, 20);
  EXPECT_TRUE(nova);
  EXPECT_TRUE(velha);
}

// The numbered folder keeps its exchange: killed after every step, the removal of the older
// backup included, then the next start killed after every step of its own removal, the folder
// always ends whole (the old or the new) with no mark of the swap in it, and no hidden folder
// is left.
TEST(CopiaPasta, PastaNumeradaMortaEmQualquerPassoDaRemocao) {
  for (const bool semTroca : {false, true}) {
    int paradas = 0;
    for (int k = 1; k < 40; ++k) {
      bool paradaAqui = false;
      for (int j = 1; j < 40; ++j) {
        SCOPED_TRACE(testing::Message() << semTroca << " run " << k << " start " << j);
        Fixture fx;
        fx.ficheiros({3000, 5000, 7000});
        const QString prog = fx.programa.path();
        const QString padrao = pastaCopiaPadrao(prog, 1);
        QDir().mkpath(padrao);
        QList<SomaFicheiro> somas;
        for (const char* n : {"a.db_", "b.db_", "c.db_", "d.db_"}) {
          escrever(padrao + QLatin1Char('/') + QLatin1String(n), n);
          somas << SomaFicheiro{QLatin1String(n), qint64(std::strlen(n)), plat::resumoDe(n)};
        }
        ASSERT_FALSE(copias::gravarSomas(padrao, somas));
        ASSERT_FALSE(copias::gravarBackupLst(padrao, copias::novoRegBackupLst(1, 1, 20)));
        std::map<QString, QByteArray> anterior;
        ASSERT_TRUE(copiaInteira(padrao, &anterior));
        ParadasCopia corrida{k, semTroca};
        Utilizador u;
        copiarParaPasta(prog, padrao, fx.lista, 1, fx.total, u.chamadas(), nullptr, &corrida);
        if (!corrida.parou) break;
        paradaAqui = true;
        ParadasCopia arranque{j};
        (void)RecuperarCopiasPasta(prog, &arranque);
        (void)RecuperarCopiasPasta(prog);
        std::map<QString, QByteArray> agora;
        EXPECT_TRUE(copiaInteira(padrao, &agora));
        EXPECT_TRUE(agora == anterior || agora.size() == 3);
        EXPECT_EQ(temporarias(prog), QStringList());
        // The swap's marks went with it; the backup's own mark stays with the new backup.
        for (const char* marca : {".troca", ".calvenor2017-copia"})
          EXPECT_FALSE(QFileInfo::exists(padrao + QLatin1Char('/') + QLatin1String(marca))) << marca;
        if (agora.size() == 3) {
          EXPECT_EQ(ler(padrao + QStringLiteral("/.Backup.calvenor2017")), copias::kConteudoMarcaCopia);
        }
        if (!arranque.parou) break;
      }
      if (!paradaAqui) break;
      ++paradas;
    }
    EXPECT_GE(paradas, semTroca ? 4 : 3);
  }
}

// A FIFO, a link to /dev/zero or an oversized file in the place of a state file the backup
// reads is refused by name, at once and in a short message: the start says so and keeps it,
// and a backup does not begin over it. The old backup's checksum list in a chosen folder is
// not read at all: a FIFO or a link there is a name the run will not replace, refused
// before anything is written; an oversized one is replaced.
TEST(CopiaPasta, FicheirosDeEstadoPlantadosSaoRecusados) {
  enum Tipo { Fifo, Zero, Grande };
  const auto plantar = [](const QString& c, Tipo t) {
    const QByteArray n = QFile::encodeName(c);
    if (t == Fifo) {
      ASSERT_EQ(::mkfifo(n.constData(), 0644), 0);
    } else if (t == Zero) {
      ASSERT_EQ(::symlink("/dev/zero", n.constData()), 0);
    } else {
      QFile f(c);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_TRUE(f.resize(plat::kLimiteEstado + 1));
    }
  };
  for (const Tipo t : {Fifo, Zero, Grande}) {
    for (const char* nome : {".Trocas-pendentes.lst", ".Copias-pendentes.lst", ".levadas"}) {
      SCOPED_TRACE(testing::Message() << t << " " << nome);
      Fixture fx;
      fx.ficheiros({3000});
      const QString prog = fx.programa.path();
      const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
      QString plantado = fx.programa.file(QLatin1String(nome));
      QString carta;
      if (QLatin1String(nome) == QLatin1String(".levadas")) {
        // A swap of the version before, cut after it moved the user's letter in.
        const QString temp = fx.base.filePath(QStringLiteral(".copia-abc123"));
        QDir().mkpath(temp);
        escrever(temp + QStringLiteral("/.calvenor2017-copia"), {});
        carta = temp + QStringLiteral("/carta.txt");
        escrever(carta, "a carta");
        escrever(escolhida + QStringLiteral("/ziv0.db_"), "antigo");
        fx.programa.write(QStringLiteral(".Trocas-pendentes.lst"),
                          QFile::encodeName(fx.base.path()).toPercentEncoding() + " .copia-abc123 escolhida\n");
        plantado = temp + QStringLiteral("/.levadas");
      }
      plantar(plantado, t);
      const QString dito = RecuperarCopiasPasta(prog);
      EXPECT_TRUE(dito.contains(QFileInfo(plantado).fileName())) << dito.toStdString();
      EXPECT_LT(dito.size(), 600) << dito.toStdString();
      EXPECT_TRUE(QFileInfo(plantado).isSymLink() || QFileInfo::exists(plantado));
      if (!carta.isEmpty()) {
        EXPECT_EQ(ler(carta), "a carta");
        EXPECT_TRUE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));
        continue;
      }
      Utilizador u;
      const ResultadoCopia r = copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, u.chamadas());
      EXPECT_TRUE(r.interrompido);
      ASSERT_EQ(u.registo.size(), 1);
      EXPECT_LT(u.registo[0].size(), 300);
      EXPECT_TRUE(calvtest::folderContents(escolhida).empty());
    }
    SCOPED_TRACE(testing::Message() << t << " Backup.sum");
    Fixture fx;
    fx.ficheiros({3000});
    const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
    plantar(escolhida + QStringLiteral("/Backup.sum"), t);
    Utilizador u;
    const ResultadoCopia r = copiarParaPasta(fx.programa.path(), escolhida, fx.lista, 1, fx.total, u.chamadas());
    if (t == Grande) {
      EXPECT_FALSE(r.interrompido);
      EXPECT_TRUE(copiaInteira(escolhida));
      continue;
    }
    EXPECT_TRUE(r.interrompido);
    ASSERT_EQ(u.registo.size(), 1);
    EXPECT_TRUE(u.registo[0].startsWith(QStringLiteral("erro: Erro Nº 75"))) << u.registo[0].toStdString();
    EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
    EXPECT_FALSE(QFileInfo::exists(escolhida + QStringLiteral("/ziv0.db_")));
  }
}

// The test as another user, "nobody" (the tests run as root, who may replace anything),
// until the end of its scope. `ok`: the switch was made.
struct ComoOutroUtilizador {
  static constexpr uid_t kUid = 65534;
  bool ok = false;
  ComoOutroUtilizador() { ok = ::geteuid() == 0 && ::setegid(kUid) == 0 && ::seteuid(kUid) == 0; }
  ~ComoOutroUtilizador() {
    if (ok) {
      EXPECT_EQ(::seteuid(0), 0);
      EXPECT_EQ(::setegid(0), 0);
    }
  }
};

// Every entry under `pasta` given to `dono`, the folder too (links not followed).
void darA(const QString& pasta, uid_t dono) {
  const QByteArray p = QFile::encodeName(pasta);
  ASSERT_EQ(::lchown(p.constData(), dono, dono), 0);
  const QDir::Filters todas = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  for (const QString& n : QDir(pasta).entryList(todas)) {
    const QString c = pasta + QLatin1Char('/') + n;
    if (QFileInfo(c).isDir() && !QFileInfo(c).isSymLink()) darA(c, dono);
    else ASSERT_EQ(::lchown(QFile::encodeName(c).constData(), dono, dono), 0);
  }
}

// The error box's whole texts beside the user's log.
ChamadasCopia comTextosDoErro(Utilizador& u, QStringList* textos) {
  ChamadasCopia c = u.chamadas();
  c.erro = [erro = c.erro, textos](const QString& t) {
    *textos << t;
    return erro(t);
  };
  return c;
}

// A name this user may not replace refuses the backup before it writes anything, as a name
// that is not a plain file does: another user's older file in a shared folder (sticky, mode
// 1777), or a folder this user may not write into. The folder, the program folder's record
// and the older backup stay; the error box names the file and why. Where the system lets
// the user replace the names (its own files, its own sticky folder) the backup is made.
TEST(CopiaPasta, UmNomeQueEsteUtilizadorNaoPodeSubstituirRecusaACopia) {
  const uid_t eu = 1001, outro = 1000;
  const struct {
    mode_t modo;
    uid_t donoPasta, donoNome, uid;
    bool pode;
  } regras[] = {
      {041777, 0, outro, eu, false},  {041777, outro, outro, eu, false}, {041777, 0, eu, eu, true},
      {041777, eu, outro, eu, true},  {041777, 0, outro, 0, true},       {040777, 0, outro, eu, true},
      {040755, 0, outro, eu, true},  // no write permission is the system's to tell
  };
  for (const auto& k : regras)
    EXPECT_EQ(copias::podeSubstituirNaPasta(k.modo, k.donoPasta, k.donoNome, k.uid), k.pode)
        << std::oct << k.modo << std::dec << " " << k.donoPasta << " " << k.donoNome << " " << k.uid;

  const uid_t ninguem = ComoOutroUtilizador::kUid;
  const struct {
    const char* caso;
    mode_t modo;
    uid_t donoPasta, donoCopia;  // the folder's owner, and the older backup's
    const char* nome;            // the refusal's file (empty: the folder), nullptr: made
    const char* razao;
  } casos[] = {
      {"another user's older backup in a shared folder", 01777, 0, 0, "ziv0.db_",
       "pertence a outro utilizador, e nesta pasta partilhada só o dono o pode substituir"},
      {"this user's older backup in a shared folder", 01777, 0, ninguem, nullptr, ""},
      {"another user's older backup in this user's shared folder", 01777, ninguem, 0, nullptr, ""},
      {"a folder this user may not write into", 0755, 0, ninguem, "", "este utilizador não pode escrever nesta pasta"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Fixture fx;
    fx.ficheiros({40, 30});
    const QString prog = fx.programa.path();
    const QString escolhida = fx.pasta(QStringLiteral("partilhada"));
    escrever(escolhida + QStringLiteral("/carta.txt"), "a carta");
    ASSERT_FALSE(copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, ChamadasCopia{}).bytesPerdidos());
    fx.dados[0] = conteudo(40, 3);
    escrever(fx.lista[0].origem, fx.dados[0]);
    darA(escolhida, k.donoCopia);
    ASSERT_EQ(::lchown(QFile::encodeName(escolhida).constData(), k.donoPasta, k.donoPasta), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(escolhida).constData(), k.modo), 0);
    // The program folder is the other user's, and the way to both folders open to it.
    darA(prog, ninguem);
    for (const QString& p : {QFileInfo(prog).path(), fx.base.path()})
      ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0755), 0);
    const Retrato antes = retrato(QFile::encodeName(escolhida));
    Utilizador u;
    QStringList textos;
    ResultadoCopia r;
    {
      ComoOutroUtilizador como;
      if (!como.ok) GTEST_SKIP() << "needs root to act as another user";
      r = copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, comTextosDoErro(u, &textos));
    }
    EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
    EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(escolhida, &agora));
    if (!k.nome) {
      EXPECT_FALSE(r.interrompido);
      EXPECT_TRUE(u.registo.isEmpty()) << u.registo.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(agora, fx.novos());
      continue;
    }
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(retrato(QFile::encodeName(escolhida)), antes);
    ASSERT_EQ(textos.size(), 1) << u.registo.join(QLatin1Char('|')).toStdString();
    const QString nome = *k.nome ? escolhida + QLatin1Char('/') + QLatin1String(k.nome) : escolhida;
    EXPECT_EQ(textos[0], QStringLiteral("Erro Nº 70 - Permissão de acesso negada...\r\n") + nome +
                             QStringLiteral("\r\n") + QString::fromUtf8(k.razao));
    EXPECT_EQ(agora[QStringLiteral("ziv0.db_")], conteudo(40, 0));
  }
}

// The chosen folder, held as a run holds it (a lock of the system on the folder itself).
QByteArray trancarPasta(const QString& pasta) {
  const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? "1" : "";
}

// One run a folder: a second backup into a folder a run holds, from another program folder
// (a program whose record does not know the first run) or while another process holds it,
// is refused in the error box before it writes: its program folder, the chosen folder and
// the first run stay as they are. Retry once the folder is free makes the backup; a run lets
// the folder go when it ends, refused or made.
TEST(CopiaPasta, UmaSegundaCorridaNumaPastaOcupadaERecusada) {
  for (const bool outroProcesso : {true, false}) {
    SCOPED_TRACE(outroProcesso ? "held by another process" : "a run from another program folder");
    Fixture fx;
    fx.ficheiros({40, 30});
    const QString prog = fx.programa.path();
    const QString outroPrograma = fx.pasta(QStringLiteral("outro-programa"));
    PastaDoUtilizador p;
    p.preparar(fx.base.filePath(QStringLiteral("escolhida")));
    const QString mensagem = QStringLiteral("Erro Nº 55 - O ficheiro está aberto e ocupado...\r\nA pasta \"") +
                             p.caminho + QStringLiteral("\" está a ser usada por outra cópia de segurança. ") +
                             QStringLiteral("Tente de novo quando ela acabar.");
    Utilizador u;
    QStringList textos;
    ResultadoCopia segunda;
    const auto daSegunda = [&] {
      return copiarParaPasta(outroPrograma, p.caminho, fx.lista, 1, fx.total, comTextosDoErro(u, &textos));
    };
    if (outroProcesso) {
      const Retrato antes = retrato(p.nativo);
      calvtest::OutroProcesso outro([&] { return trancarPasta(p.caminho); });
      ASSERT_GT(outro.pid, 0);
      segunda = daSegunda();
      EXPECT_EQ(retrato(p.nativo), antes);
      // Retry once the other has let it go.
      u.respostas = {true};
      u.aoErro = [&] { outro.matar(); };
      const ResultadoCopia r = daSegunda();
      EXPECT_FALSE(r.interrompido);
      EXPECT_TRUE(copiaInteira(p.caminho));
      ASSERT_EQ(textos.size(), 2);
      EXPECT_EQ(textos[1], mensagem);
    } else {
      bool dentro = false;
      ChamadasCopia c;
      c.progresso = [&](qint64 feitos) {
        if (feitos == 0 || dentro) return;
        dentro = true;
        const auto antes = calvtest::folderContents(outroPrograma);
        segunda = daSegunda();
        EXPECT_EQ(calvtest::folderContents(outroPrograma), antes);
        EXPECT_TRUE(antes.empty());
      };
      const ResultadoCopia r = copiarParaPasta(prog, p.caminho, fx.lista, 1, fx.total, c);
      ASSERT_TRUE(dentro);
      EXPECT_FALSE(r.interrompido);
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(p.caminho, &agora));
      EXPECT_EQ(agora, fx.novos());
      EXPECT_EQ(temporariosDaPasta(p.caminho), QStringList());
      EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
    }
    EXPECT_TRUE(segunda.interrompido);
    ASSERT_GE(textos.size(), 1);
    EXPECT_EQ(textos[0], mensagem);
    // Free again after each run.
    calvtest::OutroProcesso depois([&] { return trancarPasta(p.caminho); });
    EXPECT_GT(depois.pid, 0);
  }
}

// A start that finds many runs waiting names a screenful of them and says how many more.
TEST(CopiaPasta, AMensagemDoArranqueNomeiaUmEcraDePastas) {
  Fixture fx;
  QByteArray linhas;
  for (int i = 0; i < 100000; ++i) linhas += "%2Fn%2F" + QByteArray::number(i) + " .copia-abc123 e\n";
  fx.programa.write(QStringLiteral(".Trocas-pendentes.lst"), linhas);
  const QString dito = RecuperarCopiasPasta(fx.programa.path());
  EXPECT_LT(dito.size(), 3000) << dito.size();
  EXPECT_EQ(dito.count(QStringLiteral("\"/n/")), 20);
  EXPECT_TRUE(dito.contains(QStringLiteral("e mais 99980"))) << dito.right(200).toStdString();
  EXPECT_TRUE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));  // they wait for their folders
}

}  // namespace copiador_test

namespace copiador_test {

// A swap into a chosen folder that the version before began and a kill cut is still ended
// from its ".Trocas-pendentes.lst": cut between its two renames, the new backup (with the
// letter it moved in) is put in place; cut after it moved the letter in, the letter goes
// back and the older backup stays. A removal of its folder cut short keeps the record.
TEST(CopiaPasta, UmaTrocaDaVersaoAnteriorAindaEAcabada) {
  for (const bool entreRenomeacoes : {true, false}) {
    SCOPED_TRACE(entreRenomeacoes);
    Fixture fx;
    const QString prog = fx.programa.path();
    const QString pai = fx.base.path(), escolhida = pai + QStringLiteral("/escolhida");
    const QString temp = pai + QStringLiteral("/.copia-abc123"), lado = temp + QStringLiteral(".antiga");
    const auto copia = [](const QString& pasta, const QByteArray& dados) {
      QDir().mkpath(pasta);
      escrever(pasta + QStringLiteral("/ziv0.db_"), dados);
      ASSERT_FALSE(copias::gravarSomas(pasta, {SomaFicheiro{QStringLiteral("ziv0.db_"), dados.size(), plat::resumoDe(dados)}}));
      ASSERT_FALSE(copias::gravarBackupLst(pasta, copias::novoRegBackupLst(1, 1, dados.size())));
    };
    copia(temp, "nova");
    escrever(temp + QStringLiteral("/.troca"), "escolhida\n");
    escrever(temp + QStringLiteral("/.calvenor2017-copia"), {});
    escrever(temp + QStringLiteral("/.levadas"), "carta.txt\n");
    escrever(temp + QStringLiteral("/carta.txt"), "a carta");
    if (entreRenomeacoes) {
      copia(lado, "velha");
      escrever(lado + QStringLiteral("/.troca"), "escolhida\n");
      escrever(lado + QStringLiteral("/.calvenor2017-copia"), {});
    } else {
      copia(escolhida, "velha");
    }
    fx.programa.write(QStringLiteral(".Trocas-pendentes.lst"),
                      QFile::encodeName(pai).toPercentEncoding() + " .copia-abc123 escolhida\n");
    // A start killed as it removes the run's folder keeps the record: the next one ends it.
    ParadasCopia paradas{entreRenomeacoes ? 2 : 3};
    (void)RecuperarCopiasPasta(prog, &paradas);
    ASSERT_TRUE(paradas.parou);
    EXPECT_TRUE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));
    const QString dito = RecuperarCopiasPasta(prog);
    EXPECT_TRUE(dito.contains(entreRenomeacoes ? QStringLiteral("foi concluída") : QStringLiteral("ficou como estava")))
        << dito.toStdString();
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(escolhida, &agora));
    EXPECT_EQ(agora[QStringLiteral("ziv0.db_")], entreRenomeacoes ? "nova" : "velha");
    EXPECT_EQ(ler(escolhida + QStringLiteral("/carta.txt")), "a carta");
    EXPECT_EQ(temporarias(pai), QStringList());
    EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));
    for (const char* marca : {".troca", ".calvenor2017-copia", ".levadas"})
      EXPECT_FALSE(QFileInfo::exists(escolhida + QLatin1Char('/') + QLatin1String(marca))) << marca;
  }
}

}  // namespace copiador_test

namespace copiador_test {

// A backup into the folder that holds the program folder, killed after any step and then
// ended by a start, leaves the program folder where it is with its files as they were.
TEST(CopiaPasta, NaPastaQueContemAPastaDoProgramaNaoAMexe) {
  for (int k = 1; k < 40; ++k) {
    SCOPED_TRACE(k);
    Fixture fx;
    fx.ficheiros({3000, 5000});
    const QString prog = fx.pasta(QStringLiteral("Calvenor2017"));
    for (const ItemCopia& i : fx.lista) escrever(prog + QLatin1Char('/') + i.nome, ler(i.origem));
    escrever(prog + QStringLiteral("/Calvenor2017.ini"), "[Copias]\n");
    const Retrato antes = retrato(QFile::encodeName(prog));
    ParadasCopia paradas{k};
    Utilizador u;
    copiarParaPasta(prog, fx.base.path(), fx.lista, 1, fx.total, u.chamadas(), nullptr, &paradas);
    (void)RecuperarCopiasPasta(prog);
    Retrato depois = retrato(QFile::encodeName(prog));
    depois.erase("fercopia.dbf");  // the sequence the run uses up
    depois.erase(".");
    Retrato esperado = antes;
    esperado.erase(".");
    EXPECT_EQ(depois, esperado);
    EXPECT_EQ(temporariosDaPasta(fx.base.path()), QStringList());
    if (!paradas.parou) {
      EXPECT_TRUE(copiaInteira(fx.base.path()));
      break;
    }
  }
}

}  // namespace copiador_test

namespace copiador_test {

// A whole backup of one file "ziv0.db_" as the version before wrote it.
void copiaAntiga(const QString& pasta, const QByteArray& dados) {
  QDir().mkpath(pasta);
  escrever(pasta + QStringLiteral("/ziv0.db_"), dados);
  ASSERT_FALSE(copias::gravarSomas(pasta, {SomaFicheiro{QStringLiteral("ziv0.db_"), dados.size(), plat::resumoDe(dados)}}));
  ASSERT_FALSE(copias::gravarBackupLst(pasta, copias::novoRegBackupLst(1, 1, dados.size())));
}

// The folder a swap of the version before was building: a whole new backup, the run's mark,
// and (alvo not null) the swap's mark naming the folder it was to take the place of.
void pastaDeTrocaAntiga(const QString& temp, const char* alvo) {
  copiaAntiga(temp, "nova");
  if (alvo) escrever(temp + QStringLiteral("/.troca"), QByteArray(alvo) + '\n');
  escrever(temp + QStringLiteral("/.calvenor2017-copia"), {});
}

// A file named in Latin-1 ("carta\xe7.txt"), by its bytes.
void cartaLatina(const QString& pasta, const QByteArray& b) {
  const int fd = ::open(QFile::encodeName(pasta + QStringLiteral("/carta")).append("\xe7.txt").constData(),
                        O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, b.constData(), size_t(b.size())), b.size());
  ::close(fd);
}

// The user's entries of a listing: the letters and the folder of letters.
Retrato cartas(const Retrato& r) {
  Retrato m;
  for (const auto& [n, v] : r)
    if (n.rfind("carta", 0) == 0) m[n] = v;
  return m;
}

// The folders of the version before's swaps hold names QDir cannot remove: they go by bytes.
struct LimparPorBytes {
  QList<QString> pastas;
  ~LimparPorBytes() {
    for (const QString& p : pastas) {
      const int fd = ::open(QFile::encodeName(p).constData(), O_RDONLY | O_DIRECTORY);
      if (fd < 0) continue;
      std::function<void(int)> limpar = [&](int d) {
        DIR* dir = ::fdopendir(::dup(d));
        std::vector<std::string> nomes;
        while (const dirent* e = dir ? ::readdir(dir) : nullptr)
          if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) nomes.push_back(e->d_name);
        if (dir) ::closedir(dir);
        for (const std::string& n : nomes) {
          if (::unlinkat(d, n.c_str(), 0) == 0) continue;
          if (const int s = ::openat(d, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW); s >= 0) {
            limpar(s);
            ::close(s);
            ::unlinkat(d, n.c_str(), AT_REMOVEDIR);
          }
        }
      };
      limpar(fd);
      ::close(fd);
    }
  }
};

// A start stopped after its step j (0: not stopped). False when it ended before that step.
bool arranqueParado(const QString& prog, int j, int* paradas) {
  if (j == 0) return true;
  ParadasCopia p{j};
  (void)RecuperarCopiasPasta(prog, &p);
  if (p.parou) ++*paradas;
  return p.parou;
}

// A swap into a chosen folder that the version before cut before its exchange: its folder
// beside the chosen one holds the new backup and the user's letters and folder of letters,
// which it moved in, and its list of them is empty, damaged or missing. The start puts back
// every entry that is not the backup's own (by its bytes, never over a name the folder
// holds) and keeps the older backup; an entry that cannot go back keeps the folder, and the
// swap's record only as long as the start that tells the user where it is. The same with the
// start killed after each step.
TEST(CopiaPasta, UmaTrocaDaVersaoAnteriorDevolveOQueEDoUtilizadorSemContarComALista) {
  enum Levadas { Vazia, Danificada, EmFalta, NomeOcupado };
  for (const Levadas v : {Vazia, Danificada, EmFalta, NomeOcupado}) {
    int paradas = 0;
    for (int j = 0; j < 40; ++j) {
      SCOPED_TRACE(testing::Message() << "list " << v << ", start stopped after " << j);
      Fixture fx;
      LimparPorBytes limpar{{fx.base.path()}};
      const QString prog = fx.programa.path();
      const QString pai = fx.base.path(), escolhida = pai + QStringLiteral("/escolhida");
      const QString temp = pai + QStringLiteral("/.copia-abc123");
      copiaAntiga(escolhida, "velha");
      pastaDeTrocaAntiga(temp, "escolhida");
      escrever(temp + QStringLiteral("/carta.txt"), "a carta");
      QDir().mkpath(temp + QStringLiteral("/cartas"));
      escrever(temp + QStringLiteral("/cartas/x.txt"), "outra carta");
      cartaLatina(temp, "cedilha");
      if (v == Vazia) escrever(temp + QStringLiteral("/.levadas"), "");
      if (v == Danificada || v == NomeOcupado) escrever(temp + QStringLiteral("/.levadas"), "carta.txt\n%ZZ\xff\n");
      if (v == NomeOcupado) escrever(escolhida + QStringLiteral("/carta.txt"), "a do utilizador");
      fx.programa.write(QStringLiteral(".Trocas-pendentes.lst"),
                        QFile::encodeName(pai).toPercentEncoding() + " .copia-abc123 escolhida\n");
      Retrato doUtilizador = cartas(retrato(QFile::encodeName(temp)));
      ASSERT_EQ(doUtilizador.size(), 4u);
      if (!arranqueParado(prog, j, &paradas)) break;
      const QString dito = RecuperarCopiasPasta(prog);
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(escolhida, &agora));
      EXPECT_EQ(agora, (std::map<QString, QByteArray>{{QStringLiteral("ziv0.db_"), "velha"}}));
      const Retrato la = cartas(retrato(QFile::encodeName(escolhida)));
      if (v == NomeOcupado) {
        EXPECT_EQ(ler(escolhida + QStringLiteral("/carta.txt")), "a do utilizador");
        EXPECT_EQ(ler(temp + QStringLiteral("/carta.txt")), "a carta");
        // Told once (by the start stopped after its record went, the user was not), with
        // where the letter is and no promise of a retry that cannot succeed.
        EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));
        if (j == 0 || !dito.isEmpty()) {
          EXPECT_TRUE(dito.contains(QStringLiteral("\"carta.txt\"")) && dito.contains(QStringLiteral("não pôde voltar")) &&
                      dito.contains(temp))
              << dito.toStdString();
          EXPECT_FALSE(dito.contains(QStringLiteral("próximo arranque"))) << dito.toStdString();
        }
        EXPECT_FALSE(dito.contains(QStringLiteral("ficou como estava"))) << dito.toStdString();
        doUtilizador.erase("carta.txt");
        Retrato semCarta = la;
        semCarta.erase("carta.txt");
        EXPECT_EQ(semCarta, doUtilizador);
        EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
        EXPECT_EQ(ler(temp + QStringLiteral("/carta.txt")), "a carta");
        continue;
      }
      EXPECT_EQ(la, doUtilizador);
      EXPECT_EQ(temporarias(pai), QStringList());
      EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));
      if (j == 0) {
        EXPECT_TRUE(dito.contains(QStringLiteral("ficou como estava"))) << dito.toStdString();
      }
      for (const char* marca : {".troca", ".calvenor2017-copia", ".levadas"})
        EXPECT_FALSE(QFileInfo::exists(escolhida + QLatin1Char('/') + QLatin1String(marca))) << marca;
    }
    EXPECT_GE(paradas, v == NomeOcupado ? 1 : 5);
  }
}

// A folder the user chose inside the program folder made the version before put its swap's
// folder in the program folder; with the record of the swap lost, the start still ends it as
// a chosen folder's: the user's entries go back to the chosen folder, and with no mark to
// say where that is, they stay where they are and the user is told.
TEST(CopiaPasta, UmaTrocaDaVersaoAnteriorNaPastaDoProgramaNaoApagaOQueEDoUtilizador) {
  for (const bool comMarca : {true, false}) {
    SCOPED_TRACE(comMarca);
    Fixture fx;
    const QString prog = fx.programa.path();
    LimparPorBytes limpar{{prog}};
    const QString escolhida = prog + QStringLiteral("/MinhasCopias"), temp = prog + QStringLiteral("/.copia-abc123");
    copiaAntiga(escolhida, "velha");
    pastaDeTrocaAntiga(temp, comMarca ? "MinhasCopias" : nullptr);
    escrever(temp + QStringLiteral("/.levadas"), "carta.txt\ncartas\n");
    escrever(temp + QStringLiteral("/carta.txt"), "a carta");
    QDir().mkpath(temp + QStringLiteral("/cartas"));
    escrever(temp + QStringLiteral("/cartas/x.txt"), "outra carta");
    cartaLatina(temp, "cedilha");
    const Retrato doUtilizador = cartas(retrato(QFile::encodeName(temp)));
    const QString dito = RecuperarCopiasPasta(prog);
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(escolhida, &agora));
    EXPECT_EQ(agora, (std::map<QString, QByteArray>{{QStringLiteral("ziv0.db_"), "velha"}}));
    if (comMarca) {
      EXPECT_EQ(cartas(retrato(QFile::encodeName(escolhida))), doUtilizador);
      EXPECT_EQ(temporarias(prog), QStringList());
      EXPECT_TRUE(dito.contains(QStringLiteral("ficou como estava"))) << dito.toStdString();
    } else {
      EXPECT_EQ(cartas(retrato(QFile::encodeName(temp))), doUtilizador);
      EXPECT_TRUE(dito.contains(QStringLiteral("não pôde voltar"))) << dito.toStdString();
      EXPECT_TRUE(RecuperarCopiasPasta(prog).contains(QStringLiteral("não pôde voltar")));
    }
  }
}

// A swap of the version before cut between its renames: the older backup moved aside still
// holds the user's Latin-1 letter, which it could not move. The start puts the new backup in
// place and the letter back beside it; where the name is taken there, the folder and its
// mark stay, the start says where, and no later start says it again.
TEST(CopiaPasta, UmaTrocaDaVersaoAnteriorNaoDeixaUmaCartaNaPastaEscondida) {
  for (const bool ocupado : {false, true}) {
    SCOPED_TRACE(ocupado);
    Fixture fx;
    LimparPorBytes limpar{{fx.base.path()}};
    const QString prog = fx.programa.path();
    const QString pai = fx.base.path(), escolhida = pai + QStringLiteral("/escolhida");
    const QString temp = pai + QStringLiteral("/.copia-abc123"), lado = temp + QStringLiteral(".antiga");
    pastaDeTrocaAntiga(temp, "escolhida");
    escrever(temp + QStringLiteral("/.levadas"), "carta.txt\n");
    escrever(temp + QStringLiteral("/carta.txt"), "a carta");
    if (ocupado) cartaLatina(temp, "outra");
    copiaAntiga(lado, "velha");
    escrever(lado + QStringLiteral("/.troca"), "escolhida\n");
    escrever(lado + QStringLiteral("/.calvenor2017-copia"), {});
    cartaLatina(lado, "cedilha");
    fx.programa.write(QStringLiteral(".Trocas-pendentes.lst"),
                      QFile::encodeName(pai).toPercentEncoding() + " .copia-abc123 escolhida\n");
    const QString dito = RecuperarCopiasPasta(prog);
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(escolhida, &agora));
    EXPECT_EQ(agora, (std::map<QString, QByteArray>{{QStringLiteral("ziv0.db_"), "nova"}}));
    EXPECT_EQ(ler(escolhida + QStringLiteral("/carta.txt")), "a carta");
    const std::string latina = "carta\xe7.txt";
    const Retrato la = retrato(QFile::encodeName(escolhida)), aoLado = retrato(QFile::encodeName(lado));
    ASSERT_TRUE(la.count(latina));
    if (!ocupado) {
      EXPECT_EQ(la.at(latina).substr(la.at(latina).size() - 7), "cedilha");
      EXPECT_EQ(temporarias(pai), QStringList());
      EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));
      continue;
    }
    EXPECT_EQ(la.at(latina).substr(la.at(latina).size() - 5), "outra");
    ASSERT_TRUE(aoLado.count(latina));
    EXPECT_EQ(aoLado.at(latina).substr(aoLado.at(latina).size() - 7), "cedilha");
    EXPECT_TRUE(aoLado.count(".calvenor2017-copia"));
    EXPECT_TRUE(dito.contains(QStringLiteral("não pôde voltar")) && dito.contains(lado)) << dito.toStdString();
    EXPECT_FALSE(dito.contains(QStringLiteral("próximo arranque"))) << dito.toStdString();
    EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));
    for (const char* marca : {".troca", ".calvenor2017-copia", ".levadas"})
      EXPECT_FALSE(la.count(marca)) << marca;
    EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
  }
}

// A line of the runs' record as a run writes it.
QByteArray linhaDoRegisto(const QList<QByteArray>& campos) {
  QByteArray l;
  for (const QByteArray& c : campos) l += c.toPercentEncoding() + ' ';
  return l + plat::resumoDe(l) + '\n';
}

// A record line torn by a full disk and written again on Retry stays a line of its own: the
// run is known at the next start, which takes its temporaries away. A run whose first line
// was lost but whose files are recorded is kept and told, not dropped.
TEST(CopiaPasta, UmaLinhaRasgadaDoRegistoNaoEngoleAProxima) {
  {
    Fixture fx;
    fx.ficheiros({3000, 5000});
    const QString prog = fx.programa.path();
    const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
    // A run that waits for its folder, so that the record is long enough to be cut.
    const QByteArray espera = linhaDoRegisto({"P", QByteArray(32, 'a'), "/fora/" + QByteArray(600, 'x')});
    fx.programa.write(QStringLiteral(".Copias-pendentes.lst"), espera);
    std::optional<calvtest::FullDisk> cheio;
    cheio.emplace(espera.size() + 20);
    Utilizador u;
    u.respostas = {true};  // Retry, once there is room again
    u.aoErro = [&] { cheio.reset(); };
    ParadasCopia paradas{4};
    copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, u.chamadas(), nullptr, &paradas);
    cheio.reset();
    ASSERT_TRUE(paradas.parou);
    ASSERT_EQ(u.comeco(QStringLiteral("erro: ")).size(), 1);
    ASSERT_FALSE(temporariosDaPasta(escolhida).isEmpty());
    (void)RecuperarCopiasPasta(prog);
    EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
    EXPECT_EQ(fx.programa.read(QStringLiteral(".Copias-pendentes.lst")), espera);
  }
  {
    Fixture fx;
    const QString prog = fx.programa.path();
    const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
    const QByteArray id(32, 'b');
    const QByteArray registo = linhaDoRegisto({"F", id, "0", "ziv0.db_"}) + linhaDoRegisto({"C", id, "1"});
    fx.programa.write(QStringLiteral(".Copias-pendentes.lst"), registo);
    escrever(escolhida + QStringLiteral("/.copia-") + QLatin1String(id) + QStringLiteral("-0"), "dados");
    for (int vez = 0; vez < 2; ++vez) {
      const QString dito = RecuperarCopiasPasta(prog);
      EXPECT_TRUE(dito.contains(QStringLiteral(".copia-") + QLatin1String(id) + QStringLiteral("-0"))) << dito.toStdString();
      EXPECT_EQ(fx.programa.read(QStringLiteral(".Copias-pendentes.lst")), registo);
    }
    EXPECT_EQ(temporariosDaPasta(escolhida).size(), 1);
  }
}

}  // namespace copiador_test

namespace copiador_test {

// A flush that fails after the numbered folder's exchange, with the exchange back refused:
// the folder under the temporary name is then the older backup and is not removed with the
// run; a Retry ends the swap rather than write the new run's lists into the older backup.
// After the next start the folder holds one whole backup and nothing is left beside it.
TEST(CopiaPasta, UmaTrocaQueNaoPodeSerDesfeitaNaoEstragaACopiaAnterior) {
  for (const bool repetir : {false, true}) {
    int trocadas = 0;
    for (int n = 1; n < 30; ++n) {
      SCOPED_TRACE(testing::Message() << (repetir ? "Retry" : "Cancel") << ", flush " << n << " fails");
      Fixture fx;
      fx.ficheiros({3000, 5000});
      const QString prog = fx.programa.path();
      const QString padrao = pastaCopiaPadrao(prog, 1);
      copiaAntiga(padrao, "velha");
      Utilizador u;
      if (repetir) u.respostas = {true};
      ParadasCopia paradas;
      paradas.trocaDeVoltaRecusada = true;
      ResultadoCopia r;
      {
        calvtest::FailingSync falha(n);
        r = copiarParaPasta(prog, padrao, fx.lista, 1, fx.total, u.chamadas(), nullptr, &paradas);
      }
      std::map<QString, QByteArray> agora;
      const bool inteira = copiaInteira(padrao, &agora);
      EXPECT_TRUE(inteira);
      if (!r.interrompido && !r.bytesPerdidos()) {
        EXPECT_EQ(agora, fx.novos());
        EXPECT_EQ(temporarias(prog), QStringList());
      }
      if (inteira && agora == fx.novos() && !temporarias(prog).isEmpty()) {
        ++trocadas;  // the exchange stands, the older backup beside it
        std::map<QString, QByteArray> velha;
        EXPECT_TRUE(copiaInteira(prog + QLatin1Char('/') + temporarias(prog).first(), &velha));
        EXPECT_EQ(velha, (std::map<QString, QByteArray>{{QStringLiteral("ziv0.db_"), "velha"}}));
      }
      (void)RecuperarCopiasPasta(prog);
      EXPECT_TRUE(copiaInteira(padrao));
      EXPECT_EQ(temporarias(prog), QStringList());
    }
    if (!repetir) {
      EXPECT_GE(trocadas, 1);
    }
  }
}

}  // namespace copiador_test

namespace copiador_test {

// An older backup moved aside by a swap of the version before whose mark does not name the
// chosen folder, with nothing in the folder's place: it is the only backup left, so it stays.
// The start says once where it is and what the user may do, and no later start says it again.
TEST(CopiaPasta, UmaCopiaAnteriorAoLadoSemNadaNoSeuLugarFica) {
  Fixture fx;
  const QString prog = fx.programa.path();
  const QString pai = fx.base.path(), lado = pai + QStringLiteral("/.copia-abc123.antiga");
  copiaAntiga(lado, "velha");
  escrever(lado + QStringLiteral("/.troca"), "outra\n");
  escrever(lado + QStringLiteral("/.calvenor2017-copia"), {});
  fx.programa.write(QStringLiteral(".Trocas-pendentes.lst"),
                    QFile::encodeName(pai).toPercentEncoding() + " .copia-abc123 escolhida\n");
  const QString dito = RecuperarCopiasPasta(prog);
  EXPECT_TRUE(dito.contains(QStringLiteral("não foi acabada")) && dito.contains(lado)) << dito.toStdString();
  EXPECT_FALSE(dito.contains(QStringLiteral("próximo arranque"))) << dito.toStdString();
  EXPECT_TRUE(copiaInteira(lado));
  EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
  EXPECT_TRUE(copiaInteira(lado));
  EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));
}

}  // namespace copiador_test

namespace copiador_test {

// The record of one swap of the version before: its folder ".copia-abc123" beside `alvo`.
void trocaPendente(Fixture& fx, const QString& pai, const char* alvo = "escolhida") {
  fx.programa.write(QStringLiteral(".Trocas-pendentes.lst"),
                    QFile::encodeName(pai).toPercentEncoding() + " .copia-abc123 " + alvo + "\n");
}

// A swap of the version before cut as it copied into its folder (no "Backup.sum" yet, the
// last file cut short), or as it removed the older backup, which stands under the swap's
// folder name (with the exchange, its mark left or already gone) or beside it (without).
// Cut while copying, none of its copies goes into the chosen folder, whether that holds an
// older backup or none; only what the swap's list of moved entries names goes back. Cut while
// removing, the new backup and the user's letter stay with no mark of the swap, the older
// one's files go, and what is left of it once it lost the run's mark is named and not
// touched. Each start is told once what is true of the folder, also after a start killed
// after each of its steps; the next start says nothing.
TEST(CopiaPasta, UmaTrocaCortadaDaVersaoAnteriorAcabaSemTrazerNadaSeu) {
  struct Caso {
    const char* nome;
    // Builds the folders and returns what the chosen folder is to hold at the end.
    std::function<Retrato(const QString& escolhida, const QString& temp)> montar;
    const char* dito;   // what the first start says
    const char* resto;  // a folder left beside the chosen one, untouched (nullptr: none)
  };
  // The run's copies, the last one cut by the kill.
  auto copias = [](const QString& temp) {
    QDir().mkpath(temp);
    escrever(temp + QStringLiteral("/.calvenor2017-copia"), {});
    escrever(temp + QStringLiteral("/ziv0.db_"), conteudo(3000, 0));
    escrever(temp + QStringLiteral("/Ziv_His.db_"), conteudo(70000, 1).left(566));
  };
  // The new backup in place with the swap's marks and the user's letter it moved in, and the
  // older one, its checksum list already removed, in `resto`.
  auto aApagar = [](const QString& escolhida, const QString& resto, bool marca) {
    copiaAntiga(escolhida, "nova");
    escrever(escolhida + QStringLiteral("/carta.txt"), "a carta");
    const Retrato r = retrato(QFile::encodeName(escolhida));
    escrever(escolhida + QStringLiteral("/.troca"), "escolhida\n");
    escrever(escolhida + QStringLiteral("/.calvenor2017-copia"), {});
    escrever(escolhida + QStringLiteral("/.levadas"), "carta.txt\n");
    QDir().mkpath(resto);
    escrever(resto + QStringLiteral("/ziv0.db_"), "velha");
    escrever(resto + QStringLiteral("/Backup.lst"), QByteArray(29, '\0'));
    if (marca) escrever(resto + QStringLiteral("/.calvenor2017-copia"), {});
    return r;
  };
  // The user's letter and folder of photos, an older backup there or none, and a note the
  // swap moved in as its list of moved entries says.
  auto aCopiar = [&](const QString& escolhida, const QString& temp, bool anterior, bool levada) {
    QDir().mkpath(escolhida + QStringLiteral("/fotos"));
    escrever(escolhida + QStringLiteral("/carta.txt"), "a carta");
    escrever(escolhida + QStringLiteral("/fotos/festa.jpg"), "fotografia");
    if (anterior) copiaAntiga(escolhida, "velha");
    if (levada) escrever(escolhida + QStringLiteral("/nota de conta.txt"), "a nota");
    const Retrato r = retrato(QFile::encodeName(escolhida));
    copias(temp);
    if (levada) {
      escrever(temp + QStringLiteral("/.levadas"), "nota%20de%20conta.txt\n");
      EXPECT_TRUE(QFile::rename(escolhida + QStringLiteral("/nota de conta.txt"),
                                temp + QStringLiteral("/nota de conta.txt")));
    }
    return r;
  };
  const Caso casos[] = {
      {"copying, no older backup",
       [&](const QString& escolhida, const QString& temp) { return aCopiar(escolhida, temp, false, false); },
       "não chegou a ser feita", nullptr},
      {"copying, an older backup there",
       [&](const QString& escolhida, const QString& temp) { return aCopiar(escolhida, temp, true, false); },
       "ficou como estava", nullptr},
      {"copying, an entry moved in by its list",
       [&](const QString& escolhida, const QString& temp) { return aCopiar(escolhida, temp, false, true); },
       "não chegou a ser feita", nullptr},
      {"removing the older backup, its mark left",
       [&](const QString& escolhida, const QString& temp) { return aApagar(escolhida, temp, true); }, "foi concluída",
       nullptr},
      {"removing the older backup, its mark gone",
       [&](const QString& escolhida, const QString& temp) { return aApagar(escolhida, temp, false); }, "foi concluída",
       ".copia-abc123"},
      {"removing the older backup moved aside",
       [&](const QString& escolhida, const QString& temp) {
         return aApagar(escolhida, temp + QStringLiteral(".antiga"), true);
       },
       "foi concluída", nullptr},
  };
  for (const Caso& caso : casos) {
    int paradas = 0;
    for (int j = 0; j < 30; ++j) {
      SCOPED_TRACE(testing::Message() << caso.nome << ", start stopped after " << j);
      Fixture fx;
      const QString prog = fx.programa.path();
      const QString pai = fx.base.path(), escolhida = pai + QStringLiteral("/escolhida");
      const QString temp = pai + QStringLiteral("/.copia-abc123");
      const Retrato esperado = caso.montar(escolhida, temp);
      const Retrato resto = caso.resto ? retrato(QFile::encodeName(pai + QLatin1Char('/') + QLatin1String(caso.resto)))
                                       : Retrato{};
      trocaPendente(fx, pai);
      if (!arranqueParado(prog, j, &paradas)) break;
      const QString dito = RecuperarCopiasPasta(prog);
      EXPECT_EQ(retrato(QFile::encodeName(escolhida)), esperado) << dito.toStdString();
      EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));
      EXPECT_FALSE(dito.contains(QStringLiteral("próximo arranque"))) << dito.toStdString();
      if (caso.resto) {
        EXPECT_EQ(temporarias(pai), QStringList{QLatin1String(caso.resto)});
        EXPECT_EQ(retrato(QFile::encodeName(pai + QLatin1Char('/') + QLatin1String(caso.resto))), resto);
      } else {
        EXPECT_EQ(temporarias(pai), QStringList());
      }
      if (j == 0) {
        EXPECT_TRUE(dito.contains(escolhida) && dito.contains(QString::fromUtf8(caso.dito))) << dito.toStdString();
        if (caso.resto) {
          EXPECT_TRUE(dito.contains(pai + QLatin1Char('/') + QLatin1String(caso.resto))) << dito.toStdString();
        }
      }
      EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
    }
    EXPECT_GE(paradas, 1) << caso.nome;
  }
}

}  // namespace copiador_test

namespace copiador_test {

// A backup into `pasta` (an older one first), then one of new bytes for the first file
// killed `depois` steps after its commit; true when it stopped there.
bool corridaConfirmada(Fixture& fx, const QString& pasta, int depois = 0) {
  ParadasCopia inteira;
  copiarParaPasta(fx.programa.path(), pasta, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &inteira);
  if (inteira.passoDoCompromisso <= 0) return false;
  escrever(fx.lista[0].origem, conteudo(4000, 3));
  ParadasCopia paradas{inteira.passoDoCompromisso + depois};
  copiarParaPasta(fx.programa.path(), pasta, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &paradas);
  return paradas.parou;
}

bool emFalta(const QString& c) {
  struct stat st {};
  return ::lstat(QFile::encodeName(c).constData(), &st) != 0;
}

// A run killed after all its renames, before its folder's flush, leaves no temporary: the
// start still flushes the folder before the run leaves the record, and a flush that fails
// keeps the record and is told. A record removed whose own flush fails is told as that,
// not as a mending a later start repeats.
TEST(CopiaPasta, OArranqueGuardaAPastaAntesDeRetirarACorrida) {
  const struct {
    int falha;  // the flush that fails
    bool fica;
    const char* dito;
  } casos[] = {
      {-1, true, "não foi possível"},
      {2, false, "não pôde ser guardada no disco"},  // the chosen folder's goes, the record's removal not
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.falha);
    Fixture fx;
    fx.ficheiros({4000});
    const QString prog = fx.programa.path();
    const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
    ASSERT_TRUE(corridaConfirmada(fx, escolhida, int(fx.lista.size()) + 3));  // every rename done
    ASSERT_EQ(temporariosDaPasta(escolhida), QStringList());
    ASSERT_TRUE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
    QString dito;
    {
      calvtest::FailingSync falha(caso.falha);
      dito = RecuperarCopiasPasta(prog);
    }
    EXPECT_TRUE(dito.contains(QString::fromUtf8(caso.dito))) << dito.toStdString();
    EXPECT_EQ(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")), caso.fica);
    if (caso.fica) {
      EXPECT_FALSE(dito.contains(QStringLiteral("foi concluída"))) << dito.toStdString();
    } else {
      EXPECT_FALSE(dito.contains(QStringLiteral("será repetida"))) << dito.toStdString();
    }
    dito = RecuperarCopiasPasta(prog);
    EXPECT_EQ(dito.contains(QStringLiteral("foi concluída")), caso.fica) << dito.toStdString();
    EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(escolhida, &agora));
    EXPECT_EQ(agora[QStringLiteral("ziv0.db_")], conteudo(4000, 3));
  }
}

// A recorded run whose folder cannot be opened now (a plain file in its place, a link that
// loops) waits for a later start, which says so; backups into other folders go on, and once
// the folder is back the run is completed.
TEST(CopiaPasta, UmaPastaInacessivelDeUmaCorridaSoEsperaPorEla) {
  for (const bool laco : {false, true}) {
    SCOPED_TRACE(laco ? "a link that loops" : "a plain file");
    Fixture fx;
    fx.ficheiros({4000});
    const QString prog = fx.programa.path();
    const QString a = fx.pasta(QStringLiteral("a")), b = fx.pasta(QStringLiteral("b"));
    ASSERT_TRUE(corridaConfirmada(fx, a));
    ASSERT_TRUE(QDir(fx.base.path()).rename(QStringLiteral("a"), QStringLiteral("a.fora")));
    if (laco)
      ASSERT_EQ(::symlink("a", QFile::encodeName(a).constData()), 0);
    else
      escrever(a, "um ficheiro");
    for (int vez = 0; vez < 2; ++vez) {
      const QString dito = RecuperarCopiasPasta(prog);
      EXPECT_TRUE(dito.contains(a) && dito.contains(QStringLiteral("aguarda"))) << dito.toStdString();
      EXPECT_FALSE(dito.contains(QStringLiteral("não foi possível"))) << dito.toStdString();
      EXPECT_TRUE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
    }
    Utilizador u;
    const ResultadoCopia r = copiarParaPasta(prog, b, fx.lista, 1, fx.total, u.chamadas());
    EXPECT_FALSE(r.interrompido);
    EXPECT_TRUE(u.registo.isEmpty()) << u.registo.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(copiaInteira(b));
    ASSERT_TRUE(QFile::remove(a));
    ASSERT_TRUE(QDir(fx.base.path()).rename(QStringLiteral("a.fora"), QStringLiteral("a")));
    const QString dito = RecuperarCopiasPasta(prog);
    EXPECT_TRUE(dito.contains(QStringLiteral("foi concluída"))) << dito.toStdString();
    EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(a, &agora));
    EXPECT_EQ(agora[QStringLiteral("ziv0.db_")], conteudo(4000, 3));
  }
}

// Every entry of a folder, hidden ones too, with its bytes.
std::map<QString, QByteArray> tudoNaPasta(const QString& pasta) {
  std::map<QString, QByteArray> m;
  for (const QString& n : QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    m[n] = ler(QDir(pasta).filePath(n));
  return m;
}

// The temporaries of a run in a folder, by their number.
std::map<int, QString> porNumero(const QString& pasta) {
  std::map<int, QString> m;
  for (const QString& n : temporariosDaPasta(pasta)) m[n.section(QLatin1Char('-'), -1).toInt()] = n;
  return m;
}

// A run into a chosen folder cut short (after its commit and three renames, or before its
// commit), then its folder, its temporaries or its record changed as a kill, a cleaner or a
// failing disk leave them. A start never tells such a run "concluída" nor moves or removes
// anything on a record it cannot trust: the run waits and the start names the folder. A new
// backup into that folder then ends whole, with nothing of the cut run left; a folder put
// back at its path is ended as the record says. A record cut inside a line by a kill as the
// run's first lines were written, with no file made, is no damage: the run is dropped.
TEST(CopiaPasta, UmaCorridaCortadaSoEConcluidaComTudoNoLugarDaPastaEmQueComecou) {
  const QString kRegisto = QStringLiteral(".Copias-pendentes.lst");
  enum Mudanca { PastaTrocada, SemTemporarios, BitNoCompromisso, FimDeLinhaTrocado, CortadoAntesDoCompromisso,
                 CortadoDepoisDoInicio, BitNumaLinhaDeFicheiro, BitNoIdDoInicio, BitNoResumoDoInicio,
                 PrimeiraEscritaCortada, PrimeiraEscritaCortadaComTemporarios };
  const struct {
    const char* nome;
    Mudanca mudanca;
    bool confirmada;   // cut after its commit (and three renames), else before it
    const char* dito;  // what the start says
    bool larga = false;  // the start drops the run: the older backup stays
  } casos[] = {
      {"another folder at its path", PastaTrocada, true, "aguarda"},
      {"another folder at its path, before the commit", PastaTrocada, false, "aguarda"},
      {"temporaries removed by a cleaner", SemTemporarios, true, "não está inteira"},
      {"a bit of the commit flipped", BitNoCompromisso, true, "danificado"},
      {"the commit's line break flipped", FimDeLinhaTrocado, true, "danificado"},
      {"cut at the line end before the commit", CortadoAntesDoCompromisso, true, "danificado"},
      {"cut at the line end after the first line", CortadoDepoisDoInicio, true, "danificado"},
      {"a bit of a file's line flipped", BitNumaLinhaDeFicheiro, true, "danificado"},
      {"a bit of the run's id in its first line flipped", BitNoIdDoInicio, true, "danificado"},
      {"a bit of the first line's digest flipped", BitNoResumoDoInicio, true, "danificado"},
      {"cut inside a line by a kill in the first write", PrimeiraEscritaCortada, false, "ficou como estava", true},
      {"cut inside a line, with files of the run", PrimeiraEscritaCortadaComTemporarios, false, "danificado"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Fixture fx;
    fx.ficheiros({4000, 5000, 6000, 7000});
    const QString prog = fx.programa.path();
    const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
    ParadasCopia inteira;
    copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &inteira);
    ASSERT_GT(inteira.passoDoCompromisso, 0);
    std::map<QString, QByteArray> anterior;
    ASSERT_TRUE(copiaInteira(escolhida, &anterior));
    for (qsizetype i = 0; i < fx.lista.size(); ++i) {
      fx.dados[i] = conteudo(3000 + 100 * i, 10 + int(i));
      fx.total += fx.dados[i].size() - QFileInfo(fx.lista[i].origem).size();
      escrever(fx.lista[i].origem, fx.dados[i]);
    }
    ParadasCopia paradas{caso.confirmada ? inteira.passoDoCompromisso + 3 : 6};
    copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &paradas);
    ASSERT_TRUE(paradas.parou);
    ASSERT_FALSE(temporariosDaPasta(escolhida).isEmpty());
    const QString fora = escolhida + QStringLiteral(".fora");
    QByteArray registo = fx.programa.read(kRegisto);
    const qsizetype compromisso = registo.indexOf("\nC ");
    ASSERT_EQ(compromisso >= 0, caso.confirmada);
    switch (caso.mudanca) {
      case PastaTrocada:  // a second medium at the same mount point
        ASSERT_TRUE(QDir().rename(escolhida, fora));
        ASSERT_TRUE(QDir().mkdir(escolhida));
        break;
      case SemTemporarios:  // two not yet renamed
        for (int n : {3, 5}) ASSERT_TRUE(QFile::remove(escolhida + QLatin1Char('/') + porNumero(escolhida).at(n)));
        break;
      case BitNoCompromisso:
        registo[compromisso + 40] = char(registo[compromisso + 40] ^ 0x04);
        break;
      case FimDeLinhaTrocado:
        ASSERT_TRUE(registo.endsWith('\n'));
        registo.back() = char(registo.back() ^ 0x01);
        break;
      case CortadoAntesDoCompromisso:
        registo.truncate(compromisso + 1);
        break;
      case CortadoDepoisDoInicio:
        registo.truncate(registo.indexOf('\n', 1) + 1);
        break;
      case BitNumaLinhaDeFicheiro: {
        const qsizetype f = registo.indexOf("\nF ");
        registo[f + 50] = char(registo[f + 50] ^ 0x10);
        break;
      }
      case BitNoIdDoInicio:
        ASSERT_TRUE(registo.startsWith("\nP "));
        registo[10] = char(registo[10] ^ 0x01);
        break;
      case BitNoResumoDoInicio: {
        const qsizetype f = registo.indexOf('\n', 1) - 5;
        registo[f] = char(registo[f] ^ 0x02);
        break;
      }
      case PrimeiraEscritaCortada:
        for (const QString& t : temporariosDaPasta(escolhida)) ASSERT_TRUE(QFile::remove(escolhida + QLatin1Char('/') + t));
        [[fallthrough]];
      case PrimeiraEscritaCortadaComTemporarios:
        registo.truncate(registo.indexOf("\nF ", registo.indexOf("\nF ") + 1) + 20);
        break;
    }
    fx.programa.write(kRegisto, registo);
    const std::map<QString, QByteArray> antes = tudoNaPasta(escolhida);
    if (caso.larga) {
      const QString dito = RecuperarCopiasPasta(prog);
      EXPECT_TRUE(dito.contains(QString::fromUtf8(caso.dito)) && dito.contains(escolhida)) << dito.toStdString();
      EXPECT_FALSE(fx.programa.exists(kRegisto));
      EXPECT_EQ(tudoNaPasta(escolhida), antes);
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(escolhida, &agora));
      EXPECT_EQ(agora, anterior);
      continue;
    }
    // A line cut inside is cut off the record, so that no line appended later closes it.
    const bool soLinhasInteiras = caso.mudanca == PrimeiraEscritaCortadaComTemporarios;
    for (int vez = 0; vez < 2; ++vez) {
      const QString dito = RecuperarCopiasPasta(prog);
      EXPECT_TRUE(dito.contains(QString::fromUtf8(caso.dito)) && dito.contains(escolhida)) << dito.toStdString();
      EXPECT_FALSE(dito.contains(QStringLiteral("concluída"))) << dito.toStdString();
      EXPECT_FALSE(dito.contains(QStringLiteral("ficou como estava"))) << dito.toStdString();
      if (soLinhasInteiras && vez == 0) {
        const QByteArray guardado = fx.programa.read(kRegisto);
        EXPECT_TRUE(guardado.endsWith('\n'));
        for (const QByteArray& l : guardado.split('\n')) EXPECT_TRUE(registo.contains(l + '\n')) << l.toStdString();
        registo = guardado;
      }
      EXPECT_EQ(fx.programa.read(kRegisto), registo);
      EXPECT_EQ(tudoNaPasta(escolhida), antes);
    }
    if (caso.mudanca == SemTemporarios) {
      const QString dito = RecuperarCopiasPasta(prog);
      EXPECT_TRUE(dito.contains(QStringLiteral("\"ziv3.db_\"")) && dito.contains(QStringLiteral("\"Backup.sum\"")))
          << dito.toStdString();
      EXPECT_FALSE(copiaInteira(escolhida));  // a restore refuses it
    }
    if (caso.mudanca == PastaTrocada) {
      // The folder back at its path: the run is ended as its record says.
      ASSERT_TRUE(QDir().rmdir(escolhida));
      ASSERT_TRUE(QDir().rename(fora, escolhida));
      const QString dito = RecuperarCopiasPasta(prog);
      EXPECT_TRUE(dito.contains(QString::fromUtf8(caso.confirmada ? "foi concluída" : "ficou como estava")))
          << dito.toStdString();
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(escolhida, &agora));
      EXPECT_EQ(agora, caso.confirmada ? fx.novos() : anterior);
    } else {
      // A new backup into that folder ends whole and leaves nothing of the cut run.
      for (qsizetype i = 0; i < fx.lista.size(); ++i) {
        fx.dados[i] = conteudo(2000 + 100 * i, 20 + int(i));
        fx.total += fx.dados[i].size() - QFileInfo(fx.lista[i].origem).size();
        escrever(fx.lista[i].origem, fx.dados[i]);
      }
      Utilizador u;
      const ResultadoCopia r = copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, u.chamadas());
      EXPECT_FALSE(r.interrompido);
      EXPECT_TRUE(u.registo.isEmpty()) << u.registo.join(QLatin1Char('|')).toStdString();
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(escolhida, &agora));
      EXPECT_EQ(agora, fx.novos());
    }
    EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
    EXPECT_FALSE(fx.programa.exists(kRegisto));
    EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
  }
}

// Another program folder's backup into `alvo`, cut after it took the other runs' temporaries
// away and before its own commit (the step of that commit counted on a whole run into
// `ensaio`): none of the temporaries of the cut run that `registo` begins with stays in
// `escolhida`.
void outraCortadaAntesDoCompromisso(const Fixture& fx, const QString& outroPrograma, const QString& ensaio,
                                    const QString& alvo, const QString& escolhida, const QByteArray& registo) {
  ParadasCopia inteiraDoOutro;
  copiarParaPasta(outroPrograma, ensaio, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &inteiraDoOutro);
  ASSERT_GT(inteiraDoOutro.passoDoCompromisso, 1);
  ParadasCopia depois{inteiraDoOutro.passoDoCompromisso - 1};
  copiarParaPasta(outroPrograma, alvo, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &depois);
  ASSERT_TRUE(depois.parou);
  ASSERT_EQ(depois.passoDoCompromisso, 0);
  const QString daCortada = QString::fromLatin1(registo.mid(3, 32));  // its id, after "\nP "
  for (const QString& t : temporariosDaPasta(escolhida)) ASSERT_FALSE(t.contains(daCortada));
}

// A run into a chosen folder cut after its commit (and some of its renames), then the folder
// changed as users and media change it. A start puts the run's files in place only over the
// names it left and only with the bytes its commit gives them: a later backup into the folder
// (through another path to it, or from another program folder) stays whole and is told as
// the folder's; a folder another run holds is left as it is and the run waits; a torn
// temporary or a record it cannot read whole renames nothing, is told with the folder's true
// state, never "ficou como estava" over a mixed folder, and the next whole backup into the
// folder ends it. A run cut before any rename whose temporaries another program folder's
// backup took away, cut before its own commit, is told as not made, over the older backup
// that stayed. A run that waits in one folder refuses no backup into another. Names are
// told as the windows show them.
TEST(CopiaPasta, UmaCorridaCortadaNaoVaiPorCimaDoQueAPastaTemAgora) {
  const QString kRegisto = QStringLiteral(".Copias-pendentes.lst");
  enum Mudanca { PastaNoutroCaminho, PorUmaLigacao, DeOutroPrograma, DeOutroProgramaSemCompromisso,
                 DeOutroProgramaRegistoAntigo, DeOutroProgramaCompromissoDanificado, PastaOcupada, TemporarioRasgado,
                 CortadoNumaLinhaF, CortadoNaLinhaP, CaminhoDanificado, EsperaNumaPastaPartilhada };
  // What the folder holds after the start: a later backup, the one from before the cut run,
  // or what it held (the run waits).
  enum Depois { MaisRecente, Anterior, Espera };
  const struct {
    const char* nome;
    Mudanca mudanca;
    const char* dito;  // what the first start says (empty: nothing is left to say)
    Depois depois;
  } casos[] = {
      {"a later backup into the folder at another path", PastaNoutroCaminho, "", MaisRecente},
      {"the run through a link, the later backup into the folder", PorUmaLigacao, "", MaisRecente},
      {"a later backup from another program folder", DeOutroPrograma, "mais recente", MaisRecente},
      {"another program folder's backup cut before its commit, nothing renamed", DeOutroProgramaSemCompromisso,
       "não chegou a ser concluída: os seus ficheiros temporários foram retirados da pasta, e a cópia de segurança "
       "anterior ficou como estava",
       Anterior},
      // A commit line as the version before wrote it, without the folder's "Backup.sum": told as then.
      {"the same, the commit recorded by the version before", DeOutroProgramaRegistoAntigo, "mais recente", Anterior},
      {"the same, a length in the commit line not a number", DeOutroProgramaCompromissoDanificado,
       "está danificado", Espera},
      {"the folder held by another run", PastaOcupada, "será vista de novo na próxima vez que o programa começar",
       Espera},
      {"a temporary shortened", TemporarioRasgado, "não está inteira: \"logótipo.bmp\"", Espera},
      {"the record cut inside a line of a file", CortadoNumaLinhaF, "pode estar incompleta", Espera},
      {"the record cut inside its first line", CortadoNaLinhaP, "pode estar incompleta", Espera},
      {"the folder's path damaged in the record", CaminhoDanificado, "escolhiba", Espera},
      {"a name another user took in a shared folder", EsperaNumaPastaPartilhada, "ziv", Espera},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Fixture fx;
    fx.ficheiros({4000, 5000, 6000, 7000});
    const QByteArray latina = "log\xf3tipo.bmp";
    fx.dados << conteudo(3500, 9);
    {
      const QString origem = plat::nomeDoSistema(QFile::encodeName(fx.programa.path()) + '/' + latina);
      const int fd = ::open(plat::nomeParaSistema(origem).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, fx.dados.back().constData(), size_t(fx.dados.back().size())), fx.dados.back().size());
      ::close(fd);
      fx.lista << ItemCopia{plat::nomeDoSistema(latina), origem};
      fx.total += fx.dados.back().size();
    }
    const QString prog = fx.programa.path();
    const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
    const QString outra = fx.pasta(QStringLiteral("outra"));
    const QString ensaio = fx.pasta(QStringLiteral("ensaio"));  // a whole run there gives the step of a commit
    // QDir cannot remove a name that is not UTF-8: it goes by its bytes.
    struct Limpar {
      QStringList pastas;
      QByteArray nome;
      ~Limpar() {
        for (const QString& p : pastas) {
          ::unlink((QFile::encodeName(p) + '/' + nome).constData());
          for (int k = 1; k <= copias::kCopiasNaSequencia; ++k)
            ::unlink((QFile::encodeName(pastaCopiaPadrao(p, k)) + '/' + nome).constData());
        }
      }
    } limpar{{prog, escolhida, outra, ensaio}, latina};
    const QString ligacao = fx.base.filePath(QStringLiteral("ligacao"));
    ASSERT_EQ(::symlink("escolhida", QFile::encodeName(ligacao).constData()), 0);
    const QString daCorrida = caso.mudanca == PorUmaLigacao ? ligacao : escolhida;
    const auto novosDados = [&](int semente) {
      for (qsizetype i = 0; i < fx.lista.size(); ++i) {
        fx.total -= fx.dados[i].size();
        fx.dados[i] = conteudo(2000 + 100 * i + semente, semente + int(i));
        fx.total += fx.dados[i].size();
        // By the name's bytes: the Latin-1 one stands as a private-use character.
        const int fd = ::open(plat::nomeParaSistema(fx.lista[i].origem).constData(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, fx.dados[i].constData(), size_t(fx.dados[i].size())), fx.dados[i].size());
        ::close(fd);
      }
    };
    const auto copiaFeita = [&](const QString& prog, const QString& pasta) {
      Utilizador u;
      const ResultadoCopia r = copiarParaPasta(prog, pasta, fx.lista, 1, fx.total, u.chamadas());
      EXPECT_FALSE(r.interrompido);
      EXPECT_TRUE(u.registo.isEmpty()) << u.registo.join(QLatin1Char('|')).toStdString();
    };
    ParadasCopia inteira;
    copiarParaPasta(prog, daCorrida, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &inteira);
    ASSERT_GT(inteira.passoDoCompromisso, 0);
    std::map<QString, QByteArray> daAnterior;
    ASSERT_TRUE(copiaInteira(escolhida, &daAnterior));
    novosDados(10);
    // Cut after its commit: with some files in place, or (before another run's cut) none.
    const bool semNenhumNoLugar = caso.mudanca == DeOutroProgramaSemCompromisso ||
                                  caso.mudanca == DeOutroProgramaRegistoAntigo ||
                                  caso.mudanca == DeOutroProgramaCompromissoDanificado;
    ParadasCopia paradas{inteira.passoDoCompromisso + (semNenhumNoLugar ? 0 : 3)};
    copiarParaPasta(prog, daCorrida, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &paradas);
    ASSERT_TRUE(paradas.parou);
    ASSERT_FALSE(temporariosDaPasta(escolhida).isEmpty());
    const auto daCorridaCortada = fx.novos();
    QByteArray registo = fx.programa.read(kRegisto);
    std::optional<calvtest::OutroProcesso> outro;
    std::optional<ComoOutroUtilizador> como;
    const QString outroPrograma = fx.pasta(QStringLiteral("outro-programa"));
    switch (caso.mudanca) {
      case PastaNoutroCaminho: {  // a stick mounted at another path, and back
        const QString outroCaminho = escolhida + QStringLiteral("1");
        ASSERT_TRUE(QDir().rename(escolhida, outroCaminho));
        const QString dito = RecuperarCopiasPasta(prog);
        EXPECT_TRUE(dito.contains(QStringLiteral("aguarda"))) << dito.toStdString();
        novosDados(20);
        copiaFeita(prog, outroCaminho);
        ASSERT_TRUE(QDir().rename(outroCaminho, escolhida));
        break;
      }
      case PorUmaLigacao:
        ASSERT_TRUE(QFile::remove(ligacao));
        novosDados(20);
        copiaFeita(prog, escolhida);
        ASSERT_EQ(::symlink("escolhida", QFile::encodeName(ligacao).constData()), 0);
        break;
      case DeOutroPrograma:
        novosDados(20);
        copiaFeita(outroPrograma, escolhida);
        break;
      case DeOutroProgramaSemCompromisso:
      case DeOutroProgramaRegistoAntigo:
      case DeOutroProgramaCompromissoDanificado: {
        // Cut after it took the cut run's temporaries away, before its own commit.
        novosDados(20);
        outraCortadaAntesDoCompromisso(fx, outroPrograma, ensaio, escolhida, escolhida, registo);
        if (HasFatalFailure()) return;
        if (caso.mudanca == DeOutroProgramaSemCompromisso) break;
        // The commit line written again, with its own digest.
        const qsizetype c = registo.indexOf("\nC ");
        const qsizetype fim = registo.indexOf('\n', c + 1);
        ASSERT_GT(c, 0);
        ASSERT_GT(fim, c);
        QList<QByteArray> campos = registo.mid(c + 1, fim - c - 1).split(' ');
        campos.removeLast();
        ASSERT_EQ(campos.size(), 3 + 2 * (campos[2].toInt() + 1));  // a pair for each file, and the folder's
        if (caso.mudanca == DeOutroProgramaRegistoAntigo) campos.resize(campos.size() - 2);
        else campos[3] = "x";
        registo = registo.left(c + 1) + linhaDoRegisto(campos) + registo.mid(fim + 1);
        break;
      }
      case PastaOcupada:
        outro.emplace([&] { return trancarPasta(escolhida); });
        ASSERT_GT(outro->pid, 0);
        break;
      case TemporarioRasgado: {
        const std::map<int, QString> temporarios = porNumero(escolhida);
        ASSERT_TRUE(temporarios.count(4));  // the Latin-1 name's, not yet in place
        const QString t = escolhida + QLatin1Char('/') + temporarios.at(4);
        ASSERT_EQ(::truncate(QFile::encodeName(t).constData(), 1000), 0);
        break;
      }
      case CortadoNumaLinhaF:
        registo.truncate(registo.indexOf("\nF ", registo.indexOf("\nF ") + 1) + 20);
        break;
      case CortadoNaLinhaP:  // past the folder's path
        registo.truncate(registo.indexOf(' ', 1 + 2 + 32 + 1) + 3);
        break;
      case CaminhoDanificado: {
        const qsizetype c = registo.indexOf("escolhida");
        ASSERT_GT(c, 0);
        ASSERT_LT(c, registo.indexOf('\n', 1));
        registo[c + 7] = 'b';  // "escolhida" read as "escolhiba"
        break;
      }
      case EsperaNumaPastaPartilhada: {
        // A shared folder (sticky, root's) whose names are root's: this user ("nobody") may
        // not rename over them, and the run waits there.
        ASSERT_EQ(::chmod(QFile::encodeName(escolhida).constData(), 01777), 0);
        for (const QString& t : temporariosDaPasta(escolhida))
          ASSERT_EQ(::lchown(QFile::encodeName(escolhida + QLatin1Char('/') + t).constData(), ComoOutroUtilizador::kUid,
                             ComoOutroUtilizador::kUid),
                    0);
        darA(prog, ComoOutroUtilizador::kUid);
        for (const QString& p : {QFileInfo(prog).path(), fx.base.path()})
          ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0755), 0);
        darA(outra, ComoOutroUtilizador::kUid);
        como.emplace();
        if (!como->ok) GTEST_SKIP() << "needs root to act as another user";
        break;
      }
    }
    fx.programa.write(kRegisto, registo);
    const QByteArray nativa = QFile::encodeName(escolhida);
    const Retrato antes = retrato(nativa);
    std::map<QString, QByteArray> daPasta;
    const bool inteiraAntes = copiaInteira(escolhida, &daPasta);
    const QString dito = RecuperarCopiasPasta(prog);
    EXPECT_TRUE(dito.contains(QString::fromUtf8(caso.dito))) << dito.toStdString();
    EXPECT_FALSE(dito.contains(QChar(0xEFF3))) << dito.toStdString();
    EXPECT_FALSE(dito.contains(QStringLiteral("foi concluída"))) << dito.toStdString();
    EXPECT_FALSE(dito.contains(QStringLiteral("ficou como estava")) && !inteiraAntes) << dito.toStdString();
    if (caso.depois == Anterior) {
      // The older backup stands whole; the other program folder's start takes its run's
      // temporaries away and leaves it so.
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(escolhida, &agora));
      EXPECT_EQ(agora, daAnterior);
      EXPECT_FALSE(fx.programa.exists(kRegisto));
      EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
      (void)RecuperarCopiasPasta(outroPrograma);
      EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
      agora.clear();
      EXPECT_TRUE(copiaInteira(escolhida, &agora));
      EXPECT_EQ(agora, daAnterior);
      continue;
    }
    if (caso.depois == MaisRecente) {
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(escolhida, &agora));
      EXPECT_EQ(agora, fx.novos());
      EXPECT_EQ(agora, daPasta);
      EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
      EXPECT_FALSE(fx.programa.exists(kRegisto));
      EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
      continue;
    }
    // Nothing renamed or removed, and the run still waits: told again at the next start.
    EXPECT_EQ(retrato(nativa), antes);
    EXPECT_TRUE(fx.programa.exists(kRegisto));
    EXPECT_FALSE(RecuperarCopiasPasta(prog).isEmpty());
    EXPECT_EQ(retrato(nativa), antes);
    switch (caso.mudanca) {
      case PastaOcupada: {
        outro.reset();  // the other run ends: the next start completes this one
        const QString fim = RecuperarCopiasPasta(prog);
        EXPECT_TRUE(fim.contains(QStringLiteral("foi concluída"))) << fim.toStdString();
        std::map<QString, QByteArray> agora;
        EXPECT_TRUE(copiaInteira(escolhida, &agora));
        EXPECT_EQ(agora, daCorridaCortada);
        break;
      }
      case EsperaNumaPastaPartilhada: {
        // Backups into another folder and the numbered one go on; the run waits, and is told.
        copiaFeita(prog, outra);
        EXPECT_TRUE(copiaInteira(outra));
        const QString numerada = pastaCopiaPadrao(prog, copias::proximaCopia(prog));
        copiaFeita(prog, numerada);
        EXPECT_TRUE(copiaInteira(numerada));
        const QString fim = RecuperarCopiasPasta(prog);
        EXPECT_TRUE(fim.contains(escolhida)) << fim.toStdString();
        EXPECT_EQ(retrato(nativa), antes);
        break;
      }
      default: {
        // The next whole backup into the folder ends it: nothing of the cut run is left.
        novosDados(30);
        copiaFeita(prog, escolhida);
        std::map<QString, QByteArray> agora;
        EXPECT_TRUE(copiaInteira(escolhida, &agora));
        EXPECT_EQ(agora, fx.novos());
        EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
        EXPECT_FALSE(fx.programa.exists(kRegisto));
        EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
      }
    }
  }
}

// A run into a chosen folder cut before its commit, then another program folder's backup into
// that folder (by its path or through a link to it), which took the run's temporaries away,
// whole or cut before its own commit. The start tells what the folder holds now, against the
// checksum list the run's first line gives it as the run began: a later backup (also where
// the folder held none), never "the older one stayed"; the older backup only where it still
// stands; and from a first line as the versions before wrote it, that the older backup's
// state is not known, with the folder's true state. The start changes nothing there.
TEST(CopiaPasta, UmaCorridaCortadaAntesDoCompromissoDizOQueAPastaTemAgora) {
  const QString kRegisto = QStringLiteral(".Copias-pendentes.lst");
  // The run's first line: as written now; without the folder's list; only the run and folder.
  enum Inicio { ComSomas, SemSomas, SoAPasta };
  const char* const kMaisRecente =
      "não foi posta no lugar: a pasta contém agora uma cópia de segurança mais recente, que ficou como estava.";
  const char* const kNaoSeSabe =
      "não chegou a ser feita: os seus ficheiros temporários foram retirados da pasta, e não se sabe como ficou a "
      "cópia de segurança anterior; a cópia de segurança que a pasta tem está inteira e pode ser reposta.";
  const struct {
    const char* nome;
    bool comAnterior;   // the folder held a backup as the run began
    bool porLigacao;    // the other program folder's backup went through a link to the folder
    bool outraInteira;  // it ended whole, else it was cut before its commit
    Inicio inicio;
    const char* dito;   // how the start's words end
    bool anteriorFicou;  // the start says the older backup stayed
  } casos[] = {
      {"over a backup, the other's by the folder's path", true, false, true, ComSomas, kMaisRecente, false},
      {"over a backup, the other's through a link", true, true, true, ComSomas, kMaisRecente, false},
      {"into an empty folder, the other's by its path", false, false, true, ComSomas, kMaisRecente, false},
      {"into an empty folder, the other's through a link", false, true, true, ComSomas, kMaisRecente, false},
      {"over a backup, the other's cut before its commit", true, false, false, ComSomas, "\" ficou como estava.", true},
      {"into an empty folder, the other's cut before its commit", false, true, false, ComSomas,
       "não chegou a ser feita: os ficheiros que já tinha copiado foram retirados.", false},
      {"a first line without the folder's list, the other's whole", true, false, true, SemSomas, kNaoSeSabe, false},
      {"a first line without the folder's list, the other's cut", true, true, false, SemSomas, kNaoSeSabe, false},
      {"a first line of the run and its folder only, the other's whole", true, true, true, SoAPasta, kNaoSeSabe,
       false},
  };
  static const QRegularExpression anteriorFicou(QStringLiteral("anterior.*ficou como estava"));
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Fixture fx;
    fx.ficheiros({4000, 5000, 6000, 7000});
    const QString prog = fx.programa.path();
    const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
    const QString outroPrograma = fx.pasta(QStringLiteral("outro-programa"));
    const QString ensaio = fx.pasta(QStringLiteral("ensaio"));  // a whole run there gives the step of a commit
    const QString ligacao = fx.base.filePath(QStringLiteral("ligacao"));
    ASSERT_EQ(::symlink("escolhida", QFile::encodeName(ligacao).constData()), 0);
    const auto novosDados = [&](int semente) {
      for (qsizetype i = 0; i < fx.lista.size(); ++i) {
        fx.total += 2000 + 100 * i + semente - fx.dados[i].size();
        fx.dados[i] = conteudo(2000 + 100 * i + semente, semente + int(i));
        escrever(fx.lista[i].origem, fx.dados[i]);
      }
    };
    std::map<QString, QByteArray> daAnterior;
    if (caso.comAnterior) {
      Utilizador u;
      ASSERT_FALSE(copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, u.chamadas()).interrompido);
      ASSERT_TRUE(copiaInteira(escolhida, &daAnterior));
    }
    // Cut during its copy, with two of its files made.
    novosDados(10);
    ParadasCopia paradas{6};
    copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &paradas);
    ASSERT_TRUE(paradas.parou);
    ASSERT_EQ(paradas.passoDoCompromisso, 0);
    ASSERT_FALSE(temporariosDaPasta(escolhida).isEmpty());
    QByteArray registo = fx.programa.read(kRegisto);
    ASSERT_FALSE(registo.contains("\nC "));
    // Its first line gives the folder's "Backup.sum" as the run began ("- -": none).
    const qsizetype fim = registo.indexOf('\n', 1);
    QList<QByteArray> campos = registo.mid(1, fim - 1).split(' ');
    ASSERT_EQ(campos.size(), 9);
    ASSERT_EQ(campos[0], "P");
    const QByteArray somas = ler(escolhida + QStringLiteral("/Backup.sum"));
    EXPECT_EQ(campos[6], caso.comAnterior ? QByteArray::number(somas.size()) : QByteArray("-"));
    EXPECT_EQ(campos[7], caso.comAnterior ? plat::resumoDe(somas) : QByteArray("-"));
    if (caso.inicio != ComSomas) {
      campos.resize(caso.inicio == SemSomas ? 6 : 3);
      QByteArray linha;
      for (const QByteArray& c : campos) linha += c + ' ';
      registo = '\n' + linha + plat::resumoDe(linha) + registo.mid(fim);
      fx.programa.write(kRegisto, registo);
    }
    // The other program folder's backup: its start knows nothing of this run.
    novosDados(20);
    const QString aOutra = caso.porLigacao ? ligacao : escolhida;
    if (caso.outraInteira) {
      Utilizador u;
      ASSERT_FALSE(copiarParaPasta(outroPrograma, aOutra, fx.lista, 1, fx.total, u.chamadas()).interrompido);
      EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
    } else {
      // Cut after it took the run's temporaries away, before its own commit.
      outraCortadaAntesDoCompromisso(fx, outroPrograma, ensaio, aOutra, escolhida, registo);
      if (HasFatalFailure()) return;
      ASSERT_FALSE(temporariosDaPasta(escolhida).isEmpty());
    }
    // What the folder holds now, as a restore finds it.
    std::map<QString, QByteArray> agora;
    const bool inteira = copiaInteira(escolhida, &agora);
    ASSERT_EQ(inteira, caso.outraInteira || caso.comAnterior);
    ASSERT_EQ(agora, caso.outraInteira ? fx.novos() : daAnterior);
    const std::map<QString, QByteArray> antes = tudoNaPasta(escolhida);
    const QString dito = RecuperarCopiasPasta(prog);
    EXPECT_TRUE(dito.contains(QStringLiteral("\"%1\"").arg(escolhida)) && dito.endsWith(QString::fromUtf8(caso.dito)))
        << dito.toStdString();
    EXPECT_EQ(dito.contains(anteriorFicou), caso.anteriorFicou) << dito.toStdString();
    EXPECT_FALSE(dito.contains(QStringLiteral("concluída"))) << dito.toStdString();
    EXPECT_EQ(tudoNaPasta(escolhida), antes);
    EXPECT_FALSE(fx.programa.exists(kRegisto));
    EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
    // The other program folder's start takes its own run's temporaries away, and nothing else.
    (void)RecuperarCopiasPasta(outroPrograma);
    EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
    std::map<QString, QByteArray> depois;
    EXPECT_EQ(copiaInteira(escolhida, &depois), inteira);
    EXPECT_EQ(depois, agora);
  }
}

// The folder a run began in, mounted again with other device and inode numbers (a stick
// plugged in again, FAT numbering its folders afresh): it holds the run's temporaries, so
// the start ends the run there as its record says; an empty folder at its path is waited on.
TEST(CopiaPasta, APastaMontadaDeNovoComOutrosNumerosAindaEDaCorrida) {
  const QString kRegisto = QStringLiteral(".Copias-pendentes.lst");
  for (const bool confirmada : {true, false}) {
    SCOPED_TRACE(confirmada ? "cut after its commit" : "cut before its commit");
    Fixture fx;
    fx.ficheiros({4000, 5000, 6000});
    const QString prog = fx.programa.path();
    const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
    ParadasCopia inteira;
    copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &inteira);
    std::map<QString, QByteArray> anterior;
    ASSERT_TRUE(copiaInteira(escolhida, &anterior));
    for (qsizetype i = 0; i < fx.lista.size(); ++i) {
      fx.dados[i] = conteudo(3000 + 100 * i, 10 + int(i));
      fx.total += fx.dados[i].size() - QFileInfo(fx.lista[i].origem).size();
      escrever(fx.lista[i].origem, fx.dados[i]);
    }
    ParadasCopia paradas{confirmada ? inteira.passoDoCompromisso + 2 : 5};
    copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &paradas);
    ASSERT_TRUE(paradas.parou);
    ASSERT_FALSE(temporariosDaPasta(escolhida).isEmpty());
    // The first line, with other numbers for the folder and its own digest.
    QByteArray registo = fx.programa.read(kRegisto);
    const qsizetype fim = registo.indexOf('\n', 1);
    QList<QByteArray> campos = registo.mid(1, fim - 1).split(' ');
    ASSERT_EQ(campos.size(), 9);
    ASSERT_EQ(campos[0], "P");
    campos[3] = QByteArray::number(campos[3].toULongLong() + 1);
    campos[4] = QByteArray::number(campos[4].toULongLong() + 7);
    QByteArray linha;
    for (qsizetype i = 0; i + 1 < campos.size(); ++i) linha += campos[i] + ' ';
    fx.programa.write(kRegisto, '\n' + linha + plat::resumoDe(linha) + registo.mid(fim));
    const QString dito = RecuperarCopiasPasta(prog);
    EXPECT_TRUE(dito.contains(QString::fromUtf8(confirmada ? "foi concluída" : "ficou como estava"))) << dito.toStdString();
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(escolhida, &agora));
    EXPECT_EQ(agora, confirmada ? fx.novos() : anterior);
    EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
    EXPECT_FALSE(fx.programa.exists(kRegisto));
  }
}

// A backup name that something else took after the run's check (a link, a FIFO, a folder)
// is not replaced, neither by the run's own renames after its commit nor by the start that
// ends a committed run: the temporary and the record stay, the start names it, a backup into
// that folder waits for it and one into another folder goes on. Once it is gone the start
// completes the run.
TEST(CopiaPasta, UmNomeTomadoDepoisDaVerificacaoNaoESubstituido) {
  enum Tipo { Ligacao, Fifo, Pasta };
  for (const Tipo tipo : {Ligacao, Fifo, Pasta}) {
    for (const bool naCorrida : {false, true}) {
      SCOPED_TRACE(testing::Message() << tipo << (naCorrida ? " during the run" : " before the start"));
      Fixture fx;
      fx.ficheiros({4000});
      const QString prog = fx.programa.path();
      const QString a = fx.pasta(QStringLiteral("a")), b = fx.pasta(QStringLiteral("b"));
      const QString nome = a + QStringLiteral("/ziv0.db_");
      const QByteArray n = QFile::encodeName(nome);
      bool plantado = false;
      const auto plantar = [&] {
        plantado = true;
        ASSERT_EQ(::unlink(n.constData()), 0);
        if (tipo == Ligacao) {
          ASSERT_EQ(::symlink("../fora/ziv0.db_", n.constData()), 0);
        }
        if (tipo == Fifo) {
          ASSERT_EQ(::mkfifo(n.constData(), 0644), 0);
        }
        if (tipo == Pasta) {
          ASSERT_EQ(::mkdir(n.constData(), 0755), 0);
        }
      };
      if (naCorrida) {
        ASSERT_FALSE(copiarParaPasta(prog, a, fx.lista, 1, fx.total, ChamadasCopia{}).bytesPerdidos());
        escrever(fx.lista[0].origem, conteudo(4000, 3));
        Utilizador u;  // Cancel in the error box
        ChamadasCopia c = u.chamadas();
        c.progresso = [&](qint64 feitos) {
          if (feitos > 0 && !plantado) plantar();
        };
        const ResultadoCopia r = copiarParaPasta(prog, a, fx.lista, 1, fx.total, c);
        ASSERT_TRUE(plantado);
        EXPECT_TRUE(r.interrompido);
        EXPECT_EQ(u.comeco(QStringLiteral("erro: ")).size(), 1) << u.registo.join(QLatin1Char('|')).toStdString();
      } else {
        ASSERT_TRUE(corridaConfirmada(fx, a));
        plantar();
      }
      const std::string visto = retrato(QFile::encodeName(a)).at("ziv0.db_");
      const QStringList temporarios = temporariosDaPasta(a);
      ASSERT_FALSE(temporarios.isEmpty());
      for (int vez = 0; vez < 2; ++vez) {
        const QString dito = RecuperarCopiasPasta(prog);
        EXPECT_TRUE(dito.contains(nome)) << dito.toStdString();
        EXPECT_EQ(retrato(QFile::encodeName(a)).at("ziv0.db_"), visto);
        EXPECT_EQ(temporariosDaPasta(a), temporarios);
        EXPECT_TRUE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
      }
      Utilizador u;
      EXPECT_TRUE(copiarParaPasta(prog, a, fx.lista, 1, fx.total, u.chamadas()).interrompido);
      EXPECT_EQ(u.comeco(QStringLiteral("erro: ")).size(), 1) << u.registo.join(QLatin1Char('|')).toStdString();
      EXPECT_EQ(retrato(QFile::encodeName(a)).at("ziv0.db_"), visto);
      EXPECT_EQ(temporariosDaPasta(a), temporarios);
      Utilizador v;
      EXPECT_FALSE(copiarParaPasta(prog, b, fx.lista, 1, fx.total, v.chamadas()).interrompido);
      EXPECT_TRUE(v.registo.isEmpty()) << v.registo.join(QLatin1Char('|')).toStdString();
      if (tipo == Pasta) {
        ASSERT_EQ(::rmdir(n.constData()), 0);
      }
      else ASSERT_EQ(::unlink(n.constData()), 0);
      (void)RecuperarCopiasPasta(prog);
      EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(a, &agora));
      EXPECT_EQ(agora[QStringLiteral("ziv0.db_")], conteudo(4000, 3));
    }
  }
}

// A program folder that cannot be listed is not taken for one without swaps: the start says
// so and why and leaves every record and folder as it is; a start that lists it ends them.
TEST(CopiaPasta, UmaPastaDoProgramaQueNaoSeListaNaoEUmaPastaSemTrocas) {
  Fixture fx;
  fx.ficheiros({4000});
  const QString prog = fx.programa.path();
  const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
  const QString padrao = pastaCopiaPadrao(prog, 1);
  QDir().mkpath(padrao);
  escrever(padrao + QStringLiteral("/antigo.db_"), "antigo");
  ASSERT_FALSE(copias::gravarSomas(padrao, {SomaFicheiro{QStringLiteral("antigo.db_"), 6, plat::resumoDe("antigo")}}));
  ASSERT_FALSE(copias::gravarBackupLst(padrao, copias::novoRegBackupLst(1, 1, 6)));
  ParadasCopia paradas{2, true};  // the mark, the old one moved aside
  copiarParaPasta(prog, padrao, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &paradas);
  ASSERT_TRUE(paradas.parou);
  const QStringList antes = temporarias(prog);
  ASSERT_EQ(antes.size(), 2);
  // Out of the way while a run into the chosen folder is cut after its commit (its start
  // would end the swap).
  for (const QString& t : antes) ASSERT_TRUE(QDir().rename(prog + QLatin1Char('/') + t, fx.base.filePath(t)));
  ASSERT_TRUE(corridaConfirmada(fx, escolhida));
  for (const QString& t : antes) ASSERT_TRUE(QDir().rename(fx.base.filePath(t), prog + QLatin1Char('/') + t));
  const QStringList temporarios = temporariosDaPasta(escolhida);
  plat::failListingForTests(1, EIO);
  const QString dito = RecuperarCopiasPasta(prog);
  plat::failListingForTests(0, 0);
  EXPECT_TRUE(dito.contains(prog) && dito.contains(plat::razaoSistema(EIO))) << dito.toStdString();
  EXPECT_TRUE(dito.contains(QStringLiteral("não pôde ser lida"))) << dito.toStdString();
  EXPECT_TRUE(emFalta(padrao));
  EXPECT_EQ(temporarias(prog), antes);
  EXPECT_EQ(temporariosDaPasta(escolhida), temporarios);
  EXPECT_TRUE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
  (void)RecuperarCopiasPasta(prog);
  EXPECT_TRUE(copiaInteira(padrao));
  EXPECT_EQ(temporarias(prog), QStringList());
  EXPECT_TRUE(copiaInteira(escolhida));
  EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
}

// In the folder of a swap of the version before, only plain files of one link count as the
// backup's own lists and marks, and of "Backup.sum" only the spelling that was read: a link,
// a FIFO, a file of a second link or a second spelling of such a name is the user's and
// goes back to the chosen folder as it is.
TEST(CopiaPasta, UmaTrocaDaVersaoAnteriorSoApagaAsSuasListasEMarcas) {
  enum Tipo { Ligacao, Fifo, DuasLigacoes, OutraGrafia };
  const struct {
    const char* nome;
    Tipo tipo;
  } casos[] = {
      {".Backup.calvenor2017", Ligacao}, {"Backup.lst", Fifo}, {"BACKUP.LST", DuasLigacoes},
      {"BACKUP.SUM", OutraGrafia},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Fixture fx;
    const QString prog = fx.programa.path();
    const QString pai = fx.base.path(), escolhida = pai + QStringLiteral("/escolhida");
    const QString temp = pai + QStringLiteral("/.copia-abc123");
    copiaAntiga(escolhida, "velha");
    pastaDeTrocaAntiga(temp, "escolhida");
    const QString nome = QString::fromLatin1(caso.nome);
    if (nome == QStringLiteral("Backup.lst")) {
      ASSERT_TRUE(QFile::remove(escolhida + QStringLiteral("/Backup.lst")));
    }
    const QByteArray n = QFile::encodeName(temp + QLatin1Char('/') + nome);
    ::unlink(n.constData());
    if (caso.tipo == Ligacao) {
      ASSERT_EQ(::symlink("../fora", n.constData()), 0);
    }
    if (caso.tipo == Fifo) {
      ASSERT_EQ(::mkfifo(n.constData(), 0644), 0);
    }
    if (caso.tipo == OutraGrafia) escrever(QFile::decodeName(n), "a lista do utilizador");
    if (caso.tipo == DuasLigacoes) {
      escrever(pai + QStringLiteral("/original"), "um ficheiro do utilizador");
      ASSERT_EQ(::link(QFile::encodeName(pai + QStringLiteral("/original")).constData(), n.constData()), 0);
    }
    fx.programa.write(QStringLiteral(".Trocas-pendentes.lst"),
                      QFile::encodeName(pai).toPercentEncoding() + " .copia-abc123 escolhida\n");
    const std::string visto = retrato(QFile::encodeName(temp)).at(caso.nome);
    const QString dito = RecuperarCopiasPasta(prog);
    const Retrato la = retrato(QFile::encodeName(escolhida));
    EXPECT_EQ(la.count(caso.nome) ? la.at(caso.nome) : "<em falta>", visto) << dito.toStdString();
    EXPECT_EQ(temporarias(pai), QStringList());
    EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Trocas-pendentes.lst")));
  }
}

// A state file of the runs over its cap is a file the program does not accept (error 75),
// as the backup's own lists are: never a full disk (61), which it is not.
TEST(CopiaPasta, UmFicheiroDeEstadoGrandeDemaisNaoEUmDiscoCheio) {
  for (const char* nome : {".Copias-pendentes.lst", ".Trocas-pendentes.lst"}) {
    SCOPED_TRACE(nome);
    Fixture fx;
    fx.ficheiros({3000});
    {
      QFile f(fx.programa.file(QLatin1String(nome)));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(plat::kLimiteEstado + 1));
    }
    Utilizador u;
    EXPECT_TRUE(copiarParaPasta(fx.programa.path(), fx.pasta(QStringLiteral("escolhida")), fx.lista, 1, fx.total,
                                u.chamadas())
                    .interrompido);
    ASSERT_EQ(u.registo.size(), 1);
    EXPECT_TRUE(u.registo[0].startsWith(QStringLiteral("erro: Erro Nº 75"))) << u.registo[0].toStdString();
  }
}

// A restore of three files over the old ones whose n-th flush fails, with and without its
// second replacement refused: it is never told as cancelled while a program file changed.
// Left pending, a journal stands for any file changed, and the start then leaves the old set
// or the new one whole; counted as restored, the files hold the backup's bytes.
TEST(Restauro, UmaSincronizacaoFalhadaAoReporNaoEUmCancelamentoComFicheirosMudados) {
  Fixture fx;
  const QString prog = fx.programa.path();
  const QString copia = fx.pasta(QStringLiteral("copia"));
  const QStringList nomes = {QStringLiteral("ziv_his.db_"), QStringLiteral("ziv_pla.db_"), QStringLiteral("ziv_cax.db_")};
  QList<QByteArray> velho, novo;
  qint64 bytes = 0;
  for (const QString& n : nomes) {
    velho << "velho " + n.toUtf8();
    novo << "novo " + n.toUtf8();
    bytes += novo.back().size();
    escrever(copia + QLatin1Char('/') + n, novo.back());
  }
  auto conjunto = [&] {
    QList<QByteArray> r;
    for (const QString& n : nomes) r << ler(fx.programa.file(n));
    return r;
  };
  auto restos = [&] { return QDir(prog).entryList({QStringLiteral(".restauro-*")}, QDir::Files | QDir::Hidden); };
  bool pendente = false, feitoComFalha = false;
  for (const bool recusada : {false, true}) {
    for (int n = 1; n < 30; ++n) {
      SCOPED_TRACE(testing::Message() << "recusada " << recusada << " n " << n);
      for (qsizetype i = 0; i < nomes.size(); ++i) escrever(fx.programa.file(nomes[i]), velho[i]);
      Utilizador u;  // Cancel in the error box
      ResultadoVolta v;
      {
        calvtest::FailingSync falha(n);
        std::optional<calvtest::FailingReplacement> troca;
        if (recusada) troca.emplace(2);
        v = copiarDeVolta(copia, nomes, prog, u.chamadas());
      }
      const QList<QByteArray> depois = conjunto();
      const bool diario = fx.programa.exists(QString::fromLatin1(plat::kJournalName));
      if (v.cancelado) {
        EXPECT_FALSE(v.pendente);
        EXPECT_EQ(depois, velho);
        EXPECT_FALSE(diario);
        EXPECT_TRUE(restos().isEmpty());
      } else if (v.pendente) {
        pendente = true;
        EXPECT_EQ(v.ficheiros, 0);
        EXPECT_TRUE(v.copiados.isEmpty());
        EXPECT_FALSE(u.comeco(QStringLiteral("aviso: ")).isEmpty());
        if (depois != velho) {
          EXPECT_TRUE(diario);
        }
      } else {
        EXPECT_EQ(depois, novo);
        EXPECT_EQ(v.ficheiros, 3);
        EXPECT_EQ(v.bytes, bytes);
        EXPECT_EQ(v.copiados.size(), 3);
        EXPECT_FALSE(diario);
        if (!u.comeco(QStringLiteral("aviso: ")).isEmpty()) feitoComFalha = true;
      }
      plat::recoverInterruptedRewrite();
      const QList<QByteArray> arranque = conjunto();
      EXPECT_TRUE(arranque == velho || arranque == novo);
      if (!v.cancelado && !v.pendente) {
        EXPECT_EQ(arranque, novo);
      }
      EXPECT_FALSE(fx.programa.exists(QString::fromLatin1(plat::kJournalName)));
      EXPECT_TRUE(restos().isEmpty());
    }
  }
  // The sweep reached both failures after the commit began.
  EXPECT_TRUE(pendente);
  EXPECT_TRUE(feitoComFalha);
}

}  // namespace copiador_test

namespace copiador_test {

// Backups whose names do not tell one program file from another, or whose checksum list
// cannot add up: each is refused before anything is written, naming the file and why.
TEST(Restauro, NomesRepetidosESomasQueExcedemSaoRecusados) {
  struct Linha {
    const char* nome;
    qint64 tamanho;  // -1: the file's own
  };
  struct Caso {
    const char* caso;
    std::vector<const char*> ficheiros;  // in the backup, four bytes each
    std::optional<std::vector<Linha>> lista;
    qint64 registo;  // the record's total
    QStringList repor;
    QString nome;   // the refusal's file
    QString razao;  // a part of its reason
  };
  const QString somas = QString::fromLatin1(copias::kSomasBackup);
  const qint64 enorme = qint64(1) << 62;
  const std::vector<Caso> casos = {
      {"two names that differ only in case, no list", {"A.db_", "a.db_"}, std::nullopt, 0,
       {QStringLiteral("A.db_"), QStringLiteral("a.db_")}, QStringLiteral("a.db_"), QStringLiteral("mesmo ficheiro")},
      {"a line written twice over one taken out of the same length", {"a.db_", "b.db_"},
       std::vector<Linha>{{"a.db_", -1}, {"a.db_", -1}}, 8, {QStringLiteral("a.db_")}, somas,
       QStringLiteral("nomeia o ficheiro a.db_ mais de uma vez")},
      {"one name listed in two cases", {"A.db_", "a.db_"}, std::vector<Linha>{{"A.db_", -1}, {"a.db_", -1}}, 8,
       {QStringLiteral("A.db_"), QStringLiteral("a.db_")}, somas, QStringLiteral("mais de uma vez")},
      {"lengths past any disk", {"a.db_"}, std::vector<Linha>{{"a.db_", -1}, {"x.db_", enorme}, {"y.db_", enorme}},
       0, {QStringLiteral("a.db_")}, somas, QStringLiteral("somam mais do que um disco")},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.caso);
    Fixture fx;
    const QString prog = fx.programa.path();
    const QString copia = fx.pasta(QStringLiteral("copia"));
    for (const char* n : k.ficheiros) escrever(copia + QLatin1Char('/') + QLatin1String(n), QByteArray(n).left(4));
    if (k.lista) {
      QList<SomaFicheiro> linhas;
      for (const Linha& l : *k.lista) {
        const QByteArray b = QByteArray(l.nome).left(4);
        linhas.append({QString::fromLatin1(l.nome), l.tamanho < 0 ? b.size() : l.tamanho, plat::resumoDe(b)});
      }
      ASSERT_FALSE(copias::gravarSomas(copia, linhas));
      ASSERT_FALSE(copias::gravarBackupLst(copia, copias::novoRegBackupLst(1, 1, k.registo)));
    }
    fx.programa.write(QStringLiteral("a.db_"), "velho");
    const auto antes = copiasestragadas::retrato(prog);
    Utilizador u;
    const ResultadoVolta v = copiarDeVolta(copia, k.repor, prog, u.chamadas());
    EXPECT_EQ(copiasestragadas::retrato(prog), antes);
    EXPECT_EQ(v.ficheiros, 0);
    EXPECT_TRUE(u.registo.isEmpty()) << u.registo.join(u'|').toStdString();
    const QString texto = copias::textoRecusas(copia, v.recusas);
    EXPECT_TRUE(std::any_of(v.recusas.begin(), v.recusas.end(), [&](const copias::RecusaRestauro& x) {
      return x.nome == k.nome && x.razao.contains(k.razao) && !x.razao.contains(u'-');
    })) << texto.toStdString();
  }
}

}  // namespace copiador_test

namespace copiador_test {

// A swap of the version before into a folder the user chose inside the program folder, its
// record kept: its letter cannot go back (the name is taken there), and the start says so
// once, with where it stays.
TEST(CopiaPasta, UmaTrocaRegistadaNaPastaDoProgramaEDitaUmaVez) {
  Fixture fx;
  const QString prog = fx.programa.path();
  const QString escolhida = prog + QStringLiteral("/MinhasCopias"), temp = prog + QStringLiteral("/.copia-abc123");
  copiaAntiga(escolhida, "velha");
  escrever(escolhida + QStringLiteral("/carta.txt"), "a do utilizador");
  pastaDeTrocaAntiga(temp, "MinhasCopias");
  escrever(temp + QStringLiteral("/.levadas"), "carta.txt\n");
  escrever(temp + QStringLiteral("/carta.txt"), "a carta");
  trocaPendente(fx, prog, "MinhasCopias");
  const QString dito = RecuperarCopiasPasta(prog);
  EXPECT_EQ(dito.count(QStringLiteral("não pôde voltar")), 1) << dito.toStdString();
  EXPECT_TRUE(dito.contains(temp)) << dito.toStdString();
  EXPECT_FALSE(dito.contains(QStringLiteral("próximo arranque"))) << dito.toStdString();
  EXPECT_EQ(ler(temp + QStringLiteral("/carta.txt")), "a carta");
  EXPECT_EQ(ler(escolhida + QStringLiteral("/carta.txt")), "a do utilizador");
}

}  // namespace copiador_test

namespace copiador_test {

// The chosen folder moved away and another folder put at its path while a backup holds it
// (between its lock and its first file, or after any step of its run): the run goes on in the
// folder it holds, which ends whole with the new backup and the user's entries as they were;
// nothing is written into the folder put in its place.
TEST(CopiaPasta, APastaTrocadaNoCaminhoDuranteACorridaNaoRecebeNada) {
  int trocas = 0;
  for (int s = 0; s < 60; ++s) {  // 0: as the window is told the run began; else after step s
    SCOPED_TRACE(testing::Message() << "swapped after step " << s);
    Fixture fx;
    fx.ficheiros({3000, 7000});
    const QString prog = fx.programa.path();
    PastaDoUtilizador p;
    p.preparar(fx.base.filePath(QStringLiteral("escolhida")));
    const Retrato antes = p.doUtilizador(fx.lista);
    const QString guardada = fx.base.filePath(QStringLiteral("guardada"));
    bool trocada = false;
    auto trocar = [&] {
      if (trocada) return;
      trocada = true;
      ASSERT_TRUE(QDir().rename(p.caminho, guardada));
      ASSERT_TRUE(QDir().mkdir(p.caminho));
    };
    Utilizador u;
    ChamadasCopia c = u.chamadas();
    if (s == 0) c.disco = [&](int) { trocar(); };
    ParadasCopia paradas;
    if (s > 0)
      paradas.aoPasso = [&](int passo) {
        if (passo == s) trocar();
      };
    const ResultadoCopia r = copiarParaPasta(prog, p.caminho, fx.lista, 1, fx.total, c, nullptr, &paradas);
    if (!trocada) break;
    ++trocas;
    EXPECT_FALSE(r.interrompido);
    EXPECT_TRUE(u.registo.isEmpty()) << u.registo.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tudoNaPasta(p.caminho), (std::map<QString, QByteArray>{}));
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(guardada, &agora));
    EXPECT_EQ(agora, fx.novos());
    EXPECT_EQ(temporariosDaPasta(guardada), QStringList());
    ASSERT_TRUE(QDir(p.caminho).removeRecursively());
    ASSERT_TRUE(QDir().rename(guardada, p.caminho));
    EXPECT_EQ(p.doUtilizador(fx.lista), antes);
    EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
    EXPECT_EQ(RecuperarCopiasPasta(prog), QString());
  }
  EXPECT_GE(trocas, 10);
}

// The start that ends a cut run holds its folder; when another folder is put at its path
// after any step of it, what it tells follows the folder it holds: a run cut before its
// commit into a folder with no backup "was never made" there, even when the folder now at the
// path holds a whole backup, which stays as it was. A committed run is completed in the folder
// it holds.
TEST(CopiaPasta, OArranqueDizOEstadoDaPastaQueSeguraENaoDaQueEstaNoCaminho) {
  for (const bool confirmada : {false, true}) {
    int trocas = 0;
    for (int s = 1; s < 40; ++s) {
      SCOPED_TRACE(testing::Message() << (confirmada ? "committed" : "not committed") << ", swapped after " << s);
      Fixture fx;
      fx.ficheiros({3000, 7000, 5000});
      const QString prog = fx.programa.path();
      const QString escolhida = fx.pasta(QStringLiteral("escolhida"));
      const QString outra = fx.pasta(QStringLiteral("outra")), guardada = fx.base.filePath(QStringLiteral("guardada"));
      escrever(escolhida + QStringLiteral("/carta.txt"), "a carta");
      {
        Utilizador u;
        ASSERT_FALSE(copiarParaPasta(prog, outra, fx.lista, 1, fx.total, u.chamadas()).interrompido);
      }
      const Retrato daOutra = retrato(QFile::encodeName(outra));
      ParadasCopia inteira;  // a whole run elsewhere gives the step of the commit
      copiarParaPasta(prog, fx.pasta(QStringLiteral("ensaio")), fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &inteira);
      ASSERT_GT(inteira.passoDoCompromisso, 2);
      ParadasCopia corrida{confirmada ? inteira.passoDoCompromisso + 1 : inteira.passoDoCompromisso - 2};
      copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, ChamadasCopia{}, nullptr, &corrida);
      ASSERT_TRUE(corrida.parou);
      ASSERT_FALSE(temporariosDaPasta(escolhida).isEmpty());
      bool trocada = false;
      ParadasCopia arranque;
      arranque.aoPasso = [&](int passo) {
        if (passo != s || trocada) return;
        trocada = true;
        ASSERT_TRUE(QDir().rename(escolhida, guardada));
        ASSERT_TRUE(QDir().rename(outra, escolhida));
      };
      const QString dito = RecuperarCopiasPasta(prog, &arranque);
      if (!trocada) break;
      ++trocas;
      EXPECT_EQ(retrato(QFile::encodeName(escolhida)), daOutra);
      EXPECT_EQ(ler(guardada + QStringLiteral("/carta.txt")), "a carta");
      EXPECT_EQ(temporariosDaPasta(guardada), QStringList());
      if (confirmada) {
        EXPECT_TRUE(dito.contains(QStringLiteral("foi concluída"))) << dito.toStdString();
        std::map<QString, QByteArray> agora;
        EXPECT_TRUE(copiaInteira(guardada, &agora));
        EXPECT_EQ(agora, fx.novos());
      } else {
        EXPECT_FALSE(dito.contains(QStringLiteral("ficou como estava"))) << dito.toStdString();
        EXPECT_TRUE(dito.contains(QStringLiteral("não chegou a ser feita"))) << dito.toStdString();
        EXPECT_FALSE(copiaInteira(guardada));
      }
      EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
    }
    EXPECT_GE(trocas, 1);
  }
}

}  // namespace copiador_test

namespace copiador_test {

// A run into a chosen folder cut at any step, the folder then changed as a user, a second
// program folder or a failing medium changes it, a later backup cut at any step, and the start
// that ends the cut run cut at any step; then whole starts and a whole backup into the folder.
// After every one of them the folder holds a whole backup (the older one, the cut run's or
// the later one), never a mix; the user's entries stay byte for byte; "foi concluída" and
// "ficou como estava" are said only over a whole backup; at the end no temporary is left and
// the record is empty. A full sweep takes a while: the suite samples every third step, and
// CALV_VARRIMENTO_COMPLETO=1 runs them all.
enum class Caso { OutroCaminho, PorUmaLigacao, OutroPrograma, RasgadoNoLugar, RasgadoNumaCopia, CortadoNumaLinhaF,
                  CortadoNaLinhaP, CaminhoDanificado };

struct Varrimento {
  Fixture fx;
  PastaDoUtilizador p;
  QString prog, escolhida, ligacao, outroProg;
  Retrato doUtilizador;
  std::vector<std::map<QString, QByteArray>> versoes;  // the whole backups the folder may hold
  QList<ItemCopia> listaOutro;
  int semente = 10;
  bool cortadaConfirmada = false;  // the last backup was cut after its commit

  Varrimento() {
    fx.ficheiros({3000, 5000, 4000});
    prog = fx.programa.path();
    p.preparar(fx.base.filePath(QStringLiteral("escolhida")));
    escolhida = p.caminho;
    {  // the older backup: of the same files, so that a mix of two shows
      Utilizador u;
      EXPECT_FALSE(copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, u.chamadas()).interrompido);
    }
    ligacao = fx.base.filePath(QStringLiteral("ligacao"));
    outroProg = fx.pasta(QStringLiteral("outro-programa"));
    for (const ItemCopia& i : fx.lista) listaOutro << ItemCopia{i.nome, QDir(outroProg).filePath(i.nome)};
    doUtilizador = p.doUtilizador(fx.lista);
    std::map<QString, QByteArray> v;
    EXPECT_TRUE(copiaInteira(escolhida, &v));
    versoes.push_back(v);
  }
  // New data in the program folder (or the other one): the next whole backup of it.
  void novosDados(bool doOutro = false) {
    ++semente;
    std::map<QString, QByteArray> v;
    for (qsizetype i = 0; i < fx.lista.size(); ++i) {
      const QByteArray b = conteudo(2500 + 37 * semente + 100 * i, semente * 7 + int(i));
      escrever(doOutro ? listaOutro[i].origem : fx.lista[i].origem, b);
      v[fx.lista[i].nome] = b;
      if (!doOutro) {
        fx.total += b.size() - fx.dados[i].size();
        fx.dados[i] = b;
      }
    }
    versoes.push_back(v);
  }
  // The folder `pasta` holds one of the whole backups, and the user's entries as they were.
  void verificar(const QString& pasta, const char* quando) {
    std::map<QString, QByteArray> agora;
    const bool inteira = copiaInteira(pasta, &agora);
    const bool conhecida = std::find(versoes.begin(), versoes.end(), agora) != versoes.end();
    EXPECT_TRUE(inteira && conhecida) << quando;
    PastaDoUtilizador q;
    q.caminho = pasta;
    q.nativo = QFile::encodeName(pasta);
    EXPECT_EQ(q.doUtilizador(fx.lista), doUtilizador) << quando;
    q.nativo.clear();
  }
  // What a start says of the folder holds of it: a later backup is never the one the folder
  // held before the cut run.
  void verificarDito(const QString& dito, const QString& pasta) {
    std::map<QString, QByteArray> agora;
    const bool inteira = copiaInteira(pasta, &agora);
    if (dito.contains(QStringLiteral("foi concluída")) || dito.contains(QStringLiteral("ficou como estava"))) {
      EXPECT_TRUE(inteira) << dito.toStdString();
    }
    if (dito.contains(QStringLiteral("mais recente"))) {
      EXPECT_TRUE(inteira && agora != versoes.front()) << dito.toStdString();
    }
  }
  // A backup cut after step `parar` (0: whole); true when it was cut.
  bool copia(const QString& programa, const QString& pasta, const QList<ItemCopia>& lista, int parar) {
    ParadasCopia paradas{parar};
    qint64 total = 0;
    for (const ItemCopia& i : lista) total += QFileInfo(i.origem).size();
    const ResultadoCopia r = copiarParaPasta(programa, pasta, lista, 1, total, ChamadasCopia{}, nullptr, &paradas);
    EXPECT_TRUE(paradas.parou || !r.interrompido);
    cortadaConfirmada = paradas.parou && paradas.passoDoCompromisso > 0 && parar >= paradas.passoDoCompromisso;
    return paradas.parou;
  }
  // A start cut after step `j` (0: whole); true when it was cut.
  bool arranque(const QString& programa, int j, const QString& pasta) {
    ParadasCopia paradas{j};
    const QString dito = RecuperarCopiasPasta(programa, &paradas);
    if (!paradas.parou) verificarDito(dito, pasta);
    return paradas.parou;
  }
  // The end: whole starts of both program folders, then a whole backup into the folder.
  void acabar(bool inteiraDepoisDosArranques) {
    for (const QString& pr : {prog, outroProg}) (void)arranque(pr, 0, escolhida);
    if (inteiraDepoisDosArranques) verificar(escolhida, "after the starts");
    else EXPECT_EQ(p.doUtilizador(fx.lista), doUtilizador);
    novosDados();
    Utilizador u;
    const ResultadoCopia r = copiarParaPasta(prog, escolhida, fx.lista, 1, fx.total, u.chamadas());
    EXPECT_FALSE(r.interrompido) << u.registo.join(QLatin1Char('|')).toStdString();
    std::map<QString, QByteArray> agora;
    EXPECT_TRUE(copiaInteira(escolhida, &agora));
    EXPECT_EQ(agora, versoes.back());
    EXPECT_EQ(temporariosDaPasta(escolhida), QStringList());
    EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
    const QString dito = RecuperarCopiasPasta(prog);
    EXPECT_EQ(dito, QString());
    EXPECT_EQ(p.doUtilizador(fx.lista), doUtilizador);
    (void)arranque(outroProg, 0, escolhida);
    EXPECT_FALSE(QFileInfo::exists(QDir(outroProg).filePath(QStringLiteral(".Copias-pendentes.lst"))));
  }
};

bool varrimentoCompleto() { return qEnvironmentVariableIntValue("CALV_VARRIMENTO_COMPLETO") != 0; }

// One point of the sweep: the run cut after `k1`, the later backup (where the case has one)
// cut after `k2` (0: whole), the start after `j` (0: whole). *cortes: what was cut.
struct Cortes {
  bool corrida = false, depois = false, arranque = false;
};
int falhasAteAgora() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

void umPonto(Caso caso, int k1, int k2, int j, Cortes* cortes, int* pontos, bool* falhou, int compromisso = 0) {
  const int antes = falhasAteAgora();
  struct Fim {
    int antes;
    bool* falhou;
    ~Fim() {
      if (falhasAteAgora() != antes) *falhou = true;
    }
  } fim{antes, falhou};
  Varrimento v;
  v.novosDados();
  const bool ligada = caso == Caso::PorUmaLigacao;
  if (ligada) {
    ASSERT_EQ(::symlink("escolhida", QFile::encodeName(v.ligacao).constData()), 0);
  }
  ParadasCopia corrida{k1};
  copiarParaPasta(v.prog, ligada ? v.ligacao : v.escolhida, v.fx.lista, 1, v.fx.total, ChamadasCopia{}, nullptr,
                  &corrida);
  cortes->corrida = corrida.parou;
  if (!corrida.parou) return;
  ++*pontos;
  if (corrida.passoDoCompromisso == 0 || k1 < corrida.passoDoCompromisso)
    v.verificar(v.escolhida, "the run cut");  // cut after its commit, the start completes it
  const QString registo = QStringLiteral(".Copias-pendentes.lst");
  QString onde = v.escolhida;  // where the folder stands when the start ends the run
  switch (caso) {
    case Caso::OutroCaminho: {  // the stick mounted elsewhere, a backup there, then back
      const QString outro = v.escolhida + QStringLiteral("1");
      ASSERT_TRUE(QDir().rename(v.escolhida, outro));
      (void)v.arranque(v.prog, 0, outro);
      v.novosDados();
      cortes->depois = v.copia(v.prog, outro, v.fx.lista, k2);
      if (!cortes->depois) v.verificar(outro, "the later backup");
      ASSERT_TRUE(QDir().rename(outro, v.escolhida));
      break;
    }
    case Caso::PorUmaLigacao:  // the run through a link, the later backup into the folder itself
      ASSERT_TRUE(QFile::remove(v.ligacao));
      v.novosDados();
      cortes->depois = v.copia(v.prog, v.escolhida, v.fx.lista, k2);
      if (!cortes->depois) v.verificar(v.escolhida, "the later backup");
      ASSERT_EQ(::symlink("escolhida", QFile::encodeName(v.ligacao).constData()), 0);
      break;
    case Caso::OutroPrograma:
      v.novosDados(true);
      cortes->depois = v.copia(v.outroProg, v.escolhida, v.listaOutro, k2);
      if (!cortes->depois) v.verificar(v.escolhida, "the other program's backup");
      break;
    case Caso::RasgadoNoLugar:
    case Caso::RasgadoNumaCopia: {
      const std::map<int, QString> t = porNumero(v.escolhida);
      if (t.empty()) break;
      if (caso == Caso::RasgadoNumaCopia) {  // a committed run's folder copied, cut short, put at its path
        if (corrida.passoDoCompromisso == 0 || k1 < corrida.passoDoCompromisso) break;
        const QString velha = v.escolhida + QStringLiteral(".velha");
        ASSERT_TRUE(QDir().rename(v.escolhida, velha));
        const QByteArray a = QFile::encodeName(velha), b = QFile::encodeName(v.escolhida);
        ASSERT_EQ(std::system(("cp -a '" + a + "' '" + b + "' && rm -rf '" + a + "'").constData()), 0);
      }
      const QString ultimo = v.escolhida + QLatin1Char('/') + t.rbegin()->second;
      const qint64 n = QFileInfo(ultimo).size();
      if (n > 0) {
        ASSERT_EQ(::truncate(QFile::encodeName(ultimo).constData(), n / 2), 0);
      }
      break;
    }
    case Caso::CortadoNumaLinhaF:
    case Caso::CortadoNaLinhaP:
    case Caso::CaminhoDanificado: {
      QByteArray r = v.fx.programa.read(registo);
      if (r.isEmpty()) break;
      if (caso == Caso::CortadoNumaLinhaF) {
        const qsizetype f = r.indexOf("\nF ", r.indexOf("\nF ") + 1);
        if (f < 0) break;
        r.truncate(f + 20);
      } else if (caso == Caso::CortadoNaLinhaP) {
        r.truncate(r.indexOf(' ', 1 + 2 + 32 + 1) + 3);
      } else {
        const qsizetype c = r.indexOf("escolhida");
        if (c < 0) break;
        r[c + 7] = 'b';
      }
      v.fx.programa.write(registo, r);
      break;
    }
  }
  // Another program folder's backup cut after it took the committed run's temporaries away and
  // before its own commit.
  const bool semNenhuma = caso == Caso::OutroPrograma && k2 > 0 && k2 == compromisso - 1;
  {
    const QString dito = [&] {
      ParadasCopia paradas{j};
      const QString d = RecuperarCopiasPasta(v.prog, &paradas);
      cortes->arranque = paradas.parou;
      return paradas.parou ? QString() : d;
    }();
    v.verificarDito(dito, onde);
    if (semNenhuma && k1 == compromisso && !cortes->arranque) {
      // The run had put nothing in place: the older backup stayed, and is told so.
      EXPECT_TRUE(dito.contains(QStringLiteral("não chegou a ser concluída")) &&
                  dito.contains(QStringLiteral("anterior ficou como estava")))
          << dito.toStdString();
      std::map<QString, QByteArray> agora;
      EXPECT_TRUE(copiaInteira(onde, &agora) && agora == v.versoes.front());
    }
  }
  // A committed run whose record or temporary was damaged leaves the folder as it stood (told
  // as not whole) until a new backup there.
  const bool danificada = caso != Caso::OutroCaminho && caso != Caso::PorUmaLigacao && caso != Caso::OutroPrograma &&
                          corrida.passoDoCompromisso > 0 && k1 >= corrida.passoDoCompromisso;
  // A later backup cut after its commit into the folder at another path waits for that path.
  const bool esperaNoutroCaminho = caso == Caso::OutroCaminho && v.cortadaConfirmada;
  // There, a run that had put some files in place cannot be ended, and the folder stays as
  // the cut run left it (told as not whole) until a new backup there; one that had put none
  // leaves the older backup whole.
  const bool misturada = semNenhuma && k1 > compromisso;
  v.acabar(!danificada && !esperaNoutroCaminho && !misturada);
}

TEST(CopiaPasta, CorridasCortadasEmQualquerPassoFicamInteirasOuComoEstavam) {
  const int salto = varrimentoCompleto() ? 1 : 3;
  const struct {
    const char* nome;
    Caso caso;
    bool depois;  // the case has a later backup, swept too
  } casos[] = {
      {"the folder at another path and back", Caso::OutroCaminho, true},
      {"the run through a link", Caso::PorUmaLigacao, true},
      {"a later backup from another program folder", Caso::OutroPrograma, true},
      {"a temporary shortened where it stands", Caso::RasgadoNoLugar, false},
      {"a temporary shortened in a copy of the folder", Caso::RasgadoNumaCopia, false},
      {"the record cut inside an F line", Caso::CortadoNumaLinhaF, false},
      {"the record cut inside the P line", Caso::CortadoNaLinhaP, false},
      {"the folder's path damaged in the record", Caso::CaminhoDanificado, false},
  };
  int total = 0;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    int pontos = 0;
    bool falhou = false;
    // The run cut after every step, the start after every step of its own.
    for (int k1 = 1; k1 < 80 && !falhou; k1 += salto) {
      Cortes c;
      for (int j = 1; j < 80 && !falhou; j += salto) {
        SCOPED_TRACE(testing::Message() << "run cut after " << k1 << ", start after " << j);
        umPonto(caso.caso, k1, 0, j, &c, &pontos, &falhou);
        if (!c.corrida || !c.arranque) break;
      }
      if (!c.corrida) break;
    }
    // The run cut after its commit, the later backup after every step, then the start.
    ParadasCopia ensaio;
    {
      Varrimento v;
      v.novosDados();
      copiarParaPasta(v.prog, v.escolhida, v.fx.lista, 1, v.fx.total, ChamadasCopia{}, nullptr, &ensaio);
    }
    // The step between the removal of the cut run's temporaries and the commit, sampled or not.
    std::vector<int> passos2;
    for (int k2 = 1; k2 < 80; k2 += salto) passos2.push_back(k2);
    passos2.push_back(ensaio.passoDoCompromisso - 1);
    std::sort(passos2.begin(), passos2.end());
    passos2.erase(std::unique(passos2.begin(), passos2.end()), passos2.end());
    // The run cut with none of its files in place, or some.
    if (caso.depois)
      for (const int k1 : {ensaio.passoDoCompromisso, ensaio.passoDoCompromisso + 2})
        for (const int k2 : passos2) {
          if (falhou) break;
          Cortes c;
          for (int j = 1; j < 80 && !falhou; j += salto) {
            SCOPED_TRACE(testing::Message() << "run cut after " << k1 << ", later backup cut after " << k2
                                            << ", start after " << j);
            umPonto(caso.caso, k1, k2, j, &c, &pontos, &falhou, ensaio.passoDoCompromisso);
            if (!c.depois || !c.arranque) break;
          }
          if (!c.depois && k2 > ensaio.passoDoCompromisso) break;
        }
    std::cout << caso.nome << ": " << pontos << " points\n";
    total += pontos;
    EXPECT_GT(pontos, 5);
  }
  std::cout << "sweep: " << total << " points\n";
}

}  // namespace copiador_test

namespace copiador_test {

// A run cut at any step, then another program folder's backup into the same folder, during
// which (after any of its steps) the first program starts: that start changes nothing in the
// folder the other run holds and says the cut run will be ended later; once the other run
// ends, whole starts and a whole backup leave one whole backup, no temporary and no record.
TEST(CopiaPasta, UmArranqueDuranteACopiaDeOutroProgramaNaoMexeNaPasta) {
  const int salto = varrimentoCompleto() ? 1 : 3;
  int pontos = 0;
  bool falhou = false;
  for (int k1 = 1; k1 < 80 && !falhou; k1 += salto) {
    bool cortada = false, tocada = true;
    for (int m = 1; m < 80 && tocada && !falhou; m += salto) {
      SCOPED_TRACE(testing::Message() << "run cut after " << k1 << ", start after the other run's step " << m);
      const int antes = falhasAteAgora();
      Varrimento v;
      v.novosDados();
      ParadasCopia corrida{k1};
      copiarParaPasta(v.prog, v.escolhida, v.fx.lista, 1, v.fx.total, ChamadasCopia{}, nullptr, &corrida);
      cortada = corrida.parou;
      if (!cortada) break;
      v.novosDados(true);
      tocada = false;
      ParadasCopia outra;
      outra.aoPasso = [&](int passo) {
        if (passo != m) return;
        tocada = true;
        const Retrato r = retrato(QFile::encodeName(v.escolhida));
        const QByteArray registo = v.fx.programa.read(QStringLiteral(".Copias-pendentes.lst"));
        const QString dito = RecuperarCopiasPasta(v.prog);
        EXPECT_EQ(retrato(QFile::encodeName(v.escolhida)), r);
        EXPECT_EQ(v.fx.programa.read(QStringLiteral(".Copias-pendentes.lst")), registo);
        EXPECT_TRUE(dito.contains(QStringLiteral("está a ser usada por outra cópia de segurança"))) << dito.toStdString();
        EXPECT_FALSE(dito.contains(QStringLiteral("foi concluída")) || dito.contains(QStringLiteral("ficou como estava")))
            << dito.toStdString();
      };
      qint64 total = 0;
      for (const ItemCopia& i : v.listaOutro) total += QFileInfo(i.origem).size();
      Utilizador u;
      const ResultadoCopia r = copiarParaPasta(v.outroProg, v.escolhida, v.listaOutro, 1, total, u.chamadas(), nullptr, &outra);
      EXPECT_FALSE(r.interrompido) << u.registo.join(QLatin1Char('|')).toStdString();
      if (!tocada) break;
      ++pontos;
      v.verificar(v.escolhida, "the other program's backup");
      v.acabar(true);
      if (falhasAteAgora() != antes) falhou = true;
    }
    if (!cortada) break;
  }
  std::cout << "start during another program's run: " << pontos << " points\n";
  EXPECT_GT(pontos, 20);
}

// A shared folder (sticky, root's) where this user ("nobody") backs up, and another user
// (root) makes a file of a name the run writes after any step of it: the run cannot rename
// over it and waits, as told; backups into another folder and the numbered one go on, each
// start tells the run that waits, and once the name is free the next start (cut at any step,
// then whole) completes it. The other user's letter and the older backup stay.
TEST(CopiaPasta, UmNomeTomadoNumaPastaPartilhadaSoPrendeEssaPasta) {
  const int salto = varrimentoCompleto() ? 1 : 3;
  int pontos = 0, esperas = 0;
  bool falhou = false;
  for (int m = 1; m < 80 && !falhou; m += salto) {
    bool tomado = false, cortado = true;
    for (int j = 1; j < 80 && cortado && !falhou; j += salto) {
      SCOPED_TRACE(testing::Message() << "name taken after step " << m << ", start cut after " << j);
      const int antes = falhasAteAgora();
      Fixture fx;
      fx.ficheiros({3000, 5000, 4000});
      const QString prog = fx.programa.path();
      const QString partilhada = fx.pasta(QStringLiteral("partilhada")), outra = fx.pasta(QStringLiteral("outra"));
      ASSERT_EQ(::chmod(QFile::encodeName(partilhada).constData(), 01777), 0);
      escrever(partilhada + QStringLiteral("/carta.txt"), "a carta de outro utilizador");
      for (const QString& p : {QFileInfo(prog).path(), fx.base.path()})
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0755), 0);
      darA(prog, ComoOutroUtilizador::kUid);
      darA(outra, ComoOutroUtilizador::kUid);
      const QString tomadoNome = partilhada + QStringLiteral("/ziv2.db_");
      std::map<QString, QByteArray> velha;
      {
        ComoOutroUtilizador como;
        if (!como.ok) GTEST_SKIP() << "needs root to act as another user";
        // The older backup, without the third file.
        Utilizador u0;
        const QList<ItemCopia> duas = fx.lista.mid(0, 2);
        ASSERT_FALSE(copiarParaPasta(prog, partilhada, duas, 1, 8000, u0.chamadas()).interrompido);
        ASSERT_TRUE(copiaInteira(partilhada, &velha));
        for (qsizetype i = 0; i < fx.lista.size(); ++i) {
          fx.total += 3100 + 10 * i - fx.dados[i].size();
          fx.dados[i] = conteudo(3100 + 10 * i, 40 + int(i));
          escrever(fx.lista[i].origem, fx.dados[i]);
        }
        tomado = false;
        ParadasCopia corrida;
        corrida.aoPasso = [&](int passo) {
          if (passo != m) return;
          struct stat st {};
          if (::lstat(QFile::encodeName(tomadoNome).constData(), &st) == 0) return;  // the run's own already
          ASSERT_EQ(::seteuid(0), 0);
          escrever(tomadoNome, "de outro utilizador");
          ASSERT_EQ(::seteuid(ComoOutroUtilizador::kUid), 0);
          tomado = true;
        };
        Utilizador u;
        const ResultadoCopia r = copiarParaPasta(prog, partilhada, fx.lista, 1, fx.total, u.chamadas(), nullptr, &corrida);
        if (!tomado) {
          EXPECT_FALSE(r.interrompido);
        } else {
          ++esperas;
          EXPECT_TRUE(r.interrompido) << u.registo.join(QLatin1Char('|')).toStdString();
          // Not whole: nothing says it is.
          const QString dito = RecuperarCopiasPasta(prog);
          EXPECT_TRUE(dito.contains(QStringLiteral("ziv2.db_"))) << dito.toStdString();
          EXPECT_FALSE(dito.contains(QStringLiteral("foi concluída")) && !copiaInteira(partilhada)) << dito.toStdString();
          EXPECT_FALSE(dito.contains(QStringLiteral("ficou como estava")) && !copiaInteira(partilhada)) << dito.toStdString();
          Utilizador u2;
          EXPECT_FALSE(copiarParaPasta(prog, outra, fx.lista, 1, fx.total, u2.chamadas()).interrompido)
              << u2.registo.join(QLatin1Char('|')).toStdString();
          EXPECT_TRUE(copiaInteira(outra));
          const QString numerada = pastaCopiaPadrao(prog, copias::proximaCopia(prog));
          Utilizador u3;
          EXPECT_FALSE(copiarParaPasta(prog, numerada, fx.lista, 1, fx.total, u3.chamadas()).interrompido)
              << u3.registo.join(QLatin1Char('|')).toStdString();
          EXPECT_TRUE(copiaInteira(numerada));
          EXPECT_TRUE(RecuperarCopiasPasta(prog).contains(partilhada));
          // The other user frees the name: the next start, cut and then whole, ends the run.
          ASSERT_EQ(::seteuid(0), 0);
          ASSERT_TRUE(QFile::remove(tomadoNome));
          ASSERT_EQ(::seteuid(ComoOutroUtilizador::kUid), 0);
          ParadasCopia arranque{j};
          const QString d1 = RecuperarCopiasPasta(prog, &arranque);
          cortado = arranque.parou;
          if (!cortado) {
            EXPECT_TRUE(d1.contains(QStringLiteral("foi concluída"))) << d1.toStdString();
          }
          const QString d2 = RecuperarCopiasPasta(prog);
          EXPECT_FALSE(d2.contains(QStringLiteral("foi concluída")) && !copiaInteira(partilhada)) << d2.toStdString();
        }
        std::map<QString, QByteArray> agora;
        EXPECT_TRUE(copiaInteira(partilhada, &agora));
        EXPECT_EQ(agora, fx.novos());
        EXPECT_EQ(temporariosDaPasta(partilhada), QStringList());
        EXPECT_FALSE(fx.programa.exists(QStringLiteral(".Copias-pendentes.lst")));
      }
      EXPECT_EQ(ler(partilhada + QStringLiteral("/carta.txt")), "a carta de outro utilizador");
      ++pontos;
      if (falhasAteAgora() != antes) falhou = true;
      if (!tomado) break;
    }
    if (!tomado) break;
  }
  std::cout << "a name taken in a shared folder: " << pontos << " points, " << esperas << " runs waiting\n";
  EXPECT_GT(esperas, 3);
}

}  // namespace copiador_test
