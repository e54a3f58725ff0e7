// The demo diary: two years of movements up to the data set's day on the demo chart's
// accounts, the document types and the register counter, with the cash and bank
// movements the diary links to and the cash totals. Everything is drawn from a fixed
// seed, so the same day gives the same files (the chart's generator rebuilds the account
// balances over this diary and must see the same movements).
#include <QDate>

#include <array>
#include <random>

#include "accounts/diario.h"
#include "bank/movbancarios.h"
#include "cash/caixaficheiros.h"
#include "platform/clock.h"
#include "platform/counters.h"
#include "platform/dates.h"
#include "tools/dataset/conjunto.h"
#include "tools/dataset/plano.h"

namespace dataset {

namespace {

// Document types, record t is type t.
const QStringList& tiposDocumento() {
  static const QStringList t = {QStringLiteral("Recibo"),          QStringLiteral("Factura"),
                                QStringLiteral("Venda a Dinheiro"), QStringLiteral("Nota de Débito"),
                                QStringLiteral("Nota de Crédito"),  QStringLiteral("Talão"),
                                QStringLiteral("Transferência Bancária")};
  return t;
}
enum Tipo { Recibo = 1, Factura = 2, VendaDinheiro = 3, NotaDebito = 4, NotaCredito = 5, Talao = 6, Transferencia = 7 };

// What is booked on an account: how often (per 100 days), the amounts, the document and
// how it is paid.
struct Lancamento {
  const char* codigo;
  int frequencia;      // movements per 100 days
  double minimo, maximo;
  Tipo tipo;
  const char* historico;  // "%m" becomes the month's name
  int caixa, banco;       // percent of movements through the cash / the bank
};

const std::vector<Lancamento>& lancamentos() {
  static const std::vector<Lancamento> l = {
      {"111", 40, 5, 25, Recibo, "Quota de %m", 80, 15},
      {"112", 15, 2.5, 10, Recibo, "Quota júnior de %m", 90, 5},
      {"113", 5, 10, 20, Recibo, "Jóia de inscrição de novo sócio", 100, 0},
      {"121", 1, 500, 2500, Transferencia, "Subsídio anual da Câmara Municipal", 0, 100},
      {"122", 1, 150, 600, Transferencia, "Subsídio da Junta de Freguesia", 0, 100},
      {"123", 1, 200, 800, Transferencia, "Apoio ao desporto federado", 0, 100},
      {"131", 1, 300, 1500, VendaDinheiro, "Receitas da festa anual", 70, 30},
      {"1321", 1, 100, 400, Recibo, "Inscrições no Torneio de Verão", 80, 20},
      {"1322", 1, 100, 400, Recibo, "Inscrições no Torneio de Natal", 80, 20},
      {"133", 1, 200, 900, VendaDinheiro, "Arraial dos Santos Populares", 100, 0},
      {"141", 30, 15, 120, VendaDinheiro, "Vendas do bar", 100, 0},
      {"142", 15, 10, 80, VendaDinheiro, "Refeições ligeiras", 100, 0},
      {"15", 3, 20, 250, Recibo, "Donativo de sócio", 60, 40},
      {"211", 3, 650, 900, Transferencia, "Vencimento do funcionário - %m", 0, 100},
      {"212", 3, 150, 220, Transferencia, "Segurança social - %m", 0, 100},
      {"213", 1, 80, 160, Factura, "Seguro de acidentes de trabalho", 0, 100},
      {"221", 4, 5, 60, Talao, "Material de escritório", 100, 0},
      {"222", 12, 30, 250, Factura, "Compras para o bar", 60, 40},
      {"223", 4, 8, 45, Talao, "Material de limpeza", 100, 0},
      {"23", 3, 60, 180, Factura, "Electricidade - %m", 0, 100},
      {"24", 3, 20, 70, Factura, "Água - %m", 0, 100},
      {"251", 2, 25, 150, Factura, "Bolas e redes", 50, 50},
      {"252", 1, 100, 600, Factura, "Equipamentos de jogo", 0, 100},
      {"253", 1, 40, 300, Factura, "Material de ginásio", 50, 50},
      {"27", 2, 50, 700, Factura, "Conservação das instalações", 30, 70},
  };
  return l;
}

QString data(const QDate& d) { return d.toString(QStringLiteral("dd-MM-yyyy")); }

}  // namespace

QList<Ficheiro> ficheirosDiario(const Opcoes& opcoes) {
  const QDate hoje = opcoes.hoje.isValid() ? opcoes.hoje : plat::today();
  const QDate inicio = hoje.addYears(-2).addDays(1);
  const int escala = std::max(1, opcoes.escala);
  std::mt19937 rng(20170101u + quint32(hoje.toJulianDay()));
  auto uniforme = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto percentagem = [&](int p) { return std::uniform_int_distribution<int>(0, 99)(rng) < p; };

  // The internal number of each code of the chart (index + 1).
  const auto& plano = planoDemo();
  auto codInt = [&](const QString& codigo) {
    for (size_t i = 0; i < plano.size(); ++i)
      if (plano[i].codigo == codigo && !plano[i].eliminada) return double(i + 1);
    return 0.0;
  };

  std::vector<RegDiario> diario;
  std::vector<RegCaxHis> caixa;
  std::vector<RegMovBancario> banco;
  std::array<int, 8> numerosDoc{};

  for (QDate dia = inicio; dia <= hoje; dia = dia.addDays(1)) {
    for (const Lancamento& l : lancamentos()) {
      const double ci = codInt(QString::fromLatin1(l.codigo));
      if (ci <= 0) continue;
      for (int k = 0; k < escala; ++k) {
        if (uniforme(0, 100) >= l.frequencia) continue;
        const bool receita = l.codigo[0] == '1';
        const plat::Currency valor = plat::Currency::fromDouble(std::round(uniforme(l.minimo, l.maximo) * 2) / 2);
        RegDiario m;
        m.NumRegisto = double(diario.size() + 1);
        m.Data = data(dia);
        m.CodInt = ci;
        m.Codigo = QString::fromLatin1(l.codigo);
        m.TipoDocumento = float(l.tipo);
        m.NumDocumento = QStringLiteral("%1/%2").arg(++numerosDoc[size_t(l.tipo)]).arg(dia.year());
        (receita ? m.Receita : m.Despesa) = valor;
        m.Historico = QString::fromUtf8(l.historico).replace(QStringLiteral("%m"), plat::monthName(dia.month()));
        const double v = valor.toDouble();
        if (percentagem(l.caixa)) {
          RegCaxHis c;
          c.NReg = double(caixa.size() + 1);
          c.Data = m.Data;
          c.Mov = receita ? kCaixaEntrada : kCaixaSaida;
          c.NDoc = m.NumDocumento;
          c.Historico = m.Historico;
          (receita ? c.VEnt : c.VSai) = v;
          caixa.push_back(c);
          m.LigacaoCaixa = c.NReg;
        } else if (percentagem(l.banco)) {
          RegMovBancario b;
          b.NReg = double(banco.size() + 1);
          b.DataMov = m.Data;
          b.DataValor = data(dia.addDays(dia.dayOfWeek() >= 5 ? 8 - dia.dayOfWeek() : 1));
          b.CodInt = 1;
          b.Doc = receita ? 1 : 21;
          b.NDoc = m.NumDocumento;
          (receita ? b.Deb : b.Cre) = v;
          b.sit = kMovBancarioValido;
          banco.push_back(b);
          m.LigacaoBanco = b.NReg;
        }
        diario.push_back(m);
      }
    }
  }

  // A few annulled movements, the last movement of today among them, each with its
  // linked cash and bank movements annulled as the annulment leaves them.
  auto anular = [&](size_t i) {
    RegDiario& m = diario[i];
    m.Estado = kMovimentoAnulado;
    if (const qint32 c = NumeroRegistoCaixa(m.LigacaoCaixa); c > 0 && size_t(c) <= caixa.size())
      caixa[size_t(c - 1)].Sit = kCaixaAnulado;
    if (const qint32 b = NumeroRegistoBanco(m.LigacaoBanco); b > 0 && size_t(b) <= banco.size())
      banco[size_t(b - 1)].sit = kMovBancarioAnulado;
  };
  if (!diario.empty()) {
    const size_t n = diario.size();
    for (size_t k = 1; k <= 6; ++k) anular((n * k) / 8);
    if (diario.back().Data != data(hoje)) {
      // Today always has a movement to annul: a cash receipt of the bar.
      RegDiario m;
      m.NumRegisto = double(n + 1);
      m.Data = data(hoje);
      m.CodInt = codInt(QStringLiteral("141"));
      m.Codigo = QStringLiteral("141");
      m.TipoDocumento = VendaDinheiro;
      m.NumDocumento = QStringLiteral("%1/%2").arg(++numerosDoc[VendaDinheiro]).arg(hoje.year());
      m.Receita = plat::Currency::fromDouble(12.5);
      m.Historico = QStringLiteral("Vendas do bar");
      diario.push_back(m);
    }
    anular(diario.size() - 1);
  }

  QList<Ficheiro> out;
  QByteArray his, docs, cx, bk;
  his.reserve(qsizetype(diario.size()) * kRegDiario.length());
  for (const RegDiario& m : diario) his += kRegDiario.encode(m);
  for (int t = 0; t < tiposDocumento().size(); ++t) {
    RegDocumento d;
    d.Numero = qint16(t + 1);
    d.Descricao = tiposDocumento()[t];
    docs += kRegDocumento.encode(d);
  }
  for (const RegCaxHis& c : caixa) cx += kRegCaxHis.encode(c);
  for (const RegMovBancario& b : banco) bk += kRegMovBancario.encode(b);
  out.append({QString::fromLatin1(kFicheiroDiario), his});
  out.append({QString::fromLatin1(kFicheiroContadorDiario), plat::RegContadorDouble::encode(double(diario.size()))});
  out.append({QString::fromLatin1(kFicheiroDocumentos), docs});
  out.append({QString::fromLatin1(kFicheiroCaixa), cx});
  // The totals a rebuild of the cash totals gives.
  out.append({QString::fromLatin1(kFicheiroTotaisCaixa), kRegCaxCcr.encode(TotaisCaixa(caixa))});
  out.append({QString::fromLatin1(kFicheiroMovBancarios), bk});
  out.append({QString::fromLatin1(kFicheiroContadorMovBancarios), plat::RegContadorVariant::encode(double(banco.size()))});
  return out;
}

}  // namespace dataset
