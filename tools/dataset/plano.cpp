#include "tools/dataset/plano.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include "accounts/ficheiros/contas.h"
#include "accounts/ficheiros/corestitulo.h"
#include "accounts/ficheiros/reconstrucao.h"
#include "platform/clock.h"
#include "platform/counters.h"
#include "platform/programfolder.h"
#include "tools/dataset/conjunto.h"

namespace dataset {

const std::vector<ContaDemo>& planoDemo() {
  static const std::vector<ContaDemo> plano = {
      {"1", "Receitas"},
      {"11", "Quotas"},
      {"111", "Quotas de sócios efectivos"},
      {"112", "Quotas de sócios juniores"},
      {"113", "Jóias de inscrição"},
      {"114", "Quotas de sócios reformados"},
      {"12", "Subsídios"},
      {"121", "Subsídio da Câmara Municipal"},
      {"122", "Subsídio da Junta de Freguesia"},
      {"123", "Apoio ao desporto federado"},
      {"13", "Eventos"},
      {"131", "Festa anual da colectividade"},
      {"132", "Torneios"},
      {"1321", "Torneio de Verão - inscrições"},
      {"1322", "Torneio de Natal - inscrições"},
      {"133", "Arraial dos Santos Populares"},
      {"14", "Bar"},
      {"141", "Vendas de bebidas"},
      {"142", "Vendas de refeições ligeiras"},
      {"15", "Donativos"},
      {"2", "Despesas"},
      {"21", "Pessoal"},
      {"211", "Vencimentos"},
      {"212", "Segurança social"},
      {"213", "Seguro de acidentes de trabalho"},
      {"22", "Fornecimentos"},
      {"221", "Material de escritório"},
      {"222", "Compras para o bar"},
      {"223", "Material de limpeza"},
      {"23", "Electricidade"},
      {"24", "Água"},
      {"25", "Equipamento desportivo"},
      {"251", "Bolas e redes"},
      {"252", "Equipamentos de jogo"},
      {"253", "Material de ginásio"},
      {"26", "Telefone e comunicações"},
      {"27", "Conservação das instalações"},
      {"28", "Renda do antigo pavilhão", true},
  };
  return plano;
}

std::vector<ContaDemo> planoEmEscala(qint64 contas) {
  std::vector<ContaDemo> plano = planoDemo();
  const size_t alvo = size_t(std::clamp<qint64>(contas, 0, kMaximoContasPlano));
  if (alvo <= plano.size()) return plano;
  // The last digit of a sub-account names what it is kept for.
  static const char* const partes[] = {"Diversos", "Sede",     "Futebol",   "Ginástica", "Cultura",
                                       "Música",   "Formação", "Veteranos", "Pesca",     "Xadrez"};
  QHash<QString, QString> designacoes;
  QSet<QString> eliminadas;
  for (const ContaDemo& c : plano) {
    designacoes.insert(c.codigo, c.designacao);
    if (c.eliminada) eliminadas.insert(c.codigo);
  }
  const auto juntar = [&](const QString& codigo, const QString& designacao) {
    if (plano.size() >= alvo || designacoes.contains(codigo)) return;
    designacoes.insert(codigo, designacao);
    plano.push_back({codigo, designacao});
  };
  // Level by level below every third-level account, one sub-account of each in turn and
  // the two classes alternating, so any size spreads over the whole chart; a new parent
  // comes just before its first sub-account.
  const auto digito = [](int d) { return QChar(u'0' + (d + 1) % 10); };  // 1..9, then 0
  for (int quarto = 0; quarto < 10 && plano.size() < alvo; ++quarto)
    for (int terceiro = 0; terceiro < 10; ++terceiro)
      for (int segundo = 0; segundo < 10; ++segundo)
        for (const QChar classe : {u'1', u'2'}) {
          const QString c2 = QString(classe) + digito(segundo), c3 = c2 + digito(terceiro);
          if (eliminadas.contains(c2)) continue;  // nothing is added below an account deleted
          const QString geral = classe == u'1' ? QStringLiteral("Receitas diversas ") : QStringLiteral("Despesas diversas ");
          juntar(c2, geral + c2);
          juntar(c3, geral + c3);
          juntar(c3 + digito(quarto),
                 designacoes.value(c3) + QStringLiteral(" - ") + QString::fromUtf8(partes[(quarto + 1) % 10]));
        }
  return plano;
}

namespace {

QByteArray ficheiroContas(const std::vector<ContaDemo>& plano) {
  QByteArray dados;
  for (size_t i = 0; i < plano.size(); ++i) {
    contas::RegConta r;
    r.CodInt = double(i + 1);
    r.Codigo = plano[i].codigo;
    r.Designacao = plano[i].designacao;
    r.Sit = plano[i].eliminada ? contas::kContaEliminada : contas::kContaActiva;
    dados += contas::kRegConta.encode(r);
  }
  return dados;
}

// The listing titles in the association's colours: navy captions on a sand band, the
// listing name large on white.
QByteArray ficheiroCoresTitulo() {
  QByteArray dados;
  for (int campo = 1; campo <= contas::kCamposCorTitulo; ++campo) {
    contas::RegCorTitulo r = contas::CorTituloPredefinida(campo);
    r.CorTexto = 0x00800000;  // navy
    if (campo == 10) {
      r.Texto = QStringLiteral("Plano de Contas");
      r.Tamanho = 14;
    }
    if (campo == 11) r.Alinhamento = 1;
    if (campo >= 12) r.CorFundo = 0x00E7F0F4;
    dados += contas::kRegCorTitulo.encode(r);
  }
  return dados;
}

// The balances as the rebuild computes them from the demo diary: the chart and the
// diary are written into a scratch program folder and ReconstruirSaldos runs there, with
// the clock at the data set's day, so the file matches what a rebuild in the program gives.
QByteArray saldosReconstruidos(const Modelo& modelo, const QList<Ficheiro>& plano) {
  QTemporaryDir pasta;
  if (!pasta.isValid()) return {};
  for (const Ficheiro& f : plano + ficheirosDiario(modelo)) {
    QFile out(QDir(pasta.path()).filePath(f.nome));
    if (!out.open(QIODevice::WriteOnly) || out.write(f.dados) != f.dados.size()) return {};
  }
  const QString pastaAnterior = plat::programFolder();
  const QDateTime agora = plat::now();
  // The clock has no getter: a clock within a minute of the real one is taken for the
  // system clock, any other as a fixed one to put back.
  const bool relogioSistema = std::abs(agora.secsTo(QDateTime::currentDateTime())) < 60;
  const bool mudarRelogio = modelo.hoje.isValid() && modelo.hoje != plat::today();
  if (mudarRelogio) {
    const QDateTime fixo(modelo.hoje, QTime(12, 0));
    plat::setClock([fixo] { return fixo; });
  }
  plat::setProgramFolder(pasta.path());
  const contas::ResultadoReconstrucao r = contas::ReconstruirSaldos();
  QByteArray saldos;
  if (r.concluida) {
    QFile f(plat::resolvePath(QString::fromLatin1(contas::kFicheiroSaldos)));
    if (f.open(QIODevice::ReadOnly)) saldos = f.readAll();
  }
  plat::setProgramFolder(pastaAnterior);
  if (mudarRelogio) {
    if (relogioSistema) plat::setClock(nullptr);
    else plat::setClock([agora] { return agora; });
  }
  return saldos;
}

}  // namespace

QList<Ficheiro> ficheirosPlanoContas(const Modelo& modelo) {
  QList<Ficheiro> out;
  out.append({QString::fromLatin1(contas::kFicheiroContas), ficheiroContas(modelo.plano)});
  out.append({QString::fromLatin1(contas::kFicheiroContadorContas),
              plat::RegContadorVariant::encode(double(modelo.plano.size()))});
  out.append({QString::fromLatin1(contas::kFicheiroCorTitulo), ficheiroCoresTitulo()});
  QByteArray saldos = saldosReconstruidos(modelo, out);
  if (saldos.isEmpty()) {
    // No rebuild possible: zero balances, one record per internal number.
    for (size_t i = 0; i < modelo.plano.size(); ++i) saldos += contas::kRegSaldoConta.encode(contas::RegSaldoConta{});
  }
  out.append({QString::fromLatin1(contas::kFicheiroSaldos), saldos});
  return out;
}

}  // namespace dataset
