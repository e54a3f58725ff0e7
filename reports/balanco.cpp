/*
 * Builds the lines of a balance (cash, banks, third parties and fixed assets, with the members'
 * line taken from socios) by scanning fixed-length record files. An EsquemaPeriodos turns each
 * record's date into a bucket: bucket 0 is the opening figure, later buckets are periods, and a
 * negative bucket drops the record. Amounts are added through Somar under the rounding rule the
 * caller picks, and each line comes back with one figure per bucket. CalculoBalanco keeps only
 * bucket 0 of each line for a balance at one date, while CalcularBalancoDiario spreads day and
 * month buckets over a grid of 31 rows.
 */
#include "reports/balanco.h"

#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

#include "assets/ficheiros/imoveis.h"
#include "bank/ficheiros/movbancarios.h"
#include "cash/ficheiros/caixabytes.h"
#include "cash/ficheiros/caixaficheiros.h"
#include "common/datas.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/recordscan.h"
#include "reports/saldoanterior.h"
#include "reports/socios.h"
#include "terceiros/ficheiros/entidadesficheiros.h"

namespace balanco {

// ---- the engine ----------------------------------------------------------------------------

double Somar(double valor, double parcela, Soma soma) {
  // The rule rounds the running result after each addition, not the terms, so under a rounding
  // rule the order of the amounts can affect the last digits.
  double r = valor + parcela;
  switch (soma) {
    case Soma::Centimos:
      r = relatorios::Centimos(r);
      break;
    case Soma::Exacta:
      break;
    case Soma::Geral: {
      // The general form holds 15 significant digits; to_chars keeps it free of the locale.
      char buf[40];
      // Precision 14 means one digit before the point and 14 after it. For example 0.1 + 0.2 gives
      // 0.30000000000000004, which is written as 3.00000000000000e-01 and read back as 0.3.
      const auto e = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::scientific, 14);
      std::from_chars(buf, e.ptr, r, std::chars_format::scientific);
      break;
    }
  }
  // An overflow, or an amount that is NaN or infinite, leaves the running value as it was, so one
  // damaged record cannot spoil the whole line.
  return std::isfinite(r) ? r : valor;
}

namespace {

double f64(const char* p) { return caixabytes::f64(p); }
float f32(const char* p) { return caixabytes::f32(p); }
// qFromLittleEndian accepts an unaligned address, which matters because fields sit at arbitrary
// offsets inside a record.
qint32 i32(const char* p) { return qFromLittleEndian<qint32>(p); }
qint16 i16(const char* p) { return qFromLittleEndian<qint16>(p); }

// The bucket of a stored date. Neighbouring records mostly share their date, so the last
// one is kept.
struct BaldeData {
  // Kept by reference, so the scheme must outlive this object. It must also stay unchanged during
  // a scan, since the remembered bucket is not worked out again for an equal date.
  const EsquemaPeriodos& esquema;
  char ultima[10] = {};
  int balde = 0;
  bool tem = false;
  int operator()(const char* p) {
    if (tem && std::memcmp(p, ultima, 10) == 0) return balde;
    int y, m, d;
    // Bytes that hold no valid date become serial 0, and the scheme decides which bucket that
    // falls in.
    const int serial = caixabytes::diaDosBytes(p, y, m, d) ? plat::dateSerial(y, m, d).value_or(0) : 0;
    balde = esquema.balde(serial);
    std::memcpy(ultima, p, 10);
    tem = true;
    return balde;
  }
};

// One phase of the bar: cleared with its full width, then drawn whenever the whole
// percentage changes.
class Barra {
 public:
  // Constructing a bar already announces the phase, so create one only when its phase really
  // starts. The callbacks are held by reference and must outlive it.
  Barra(const ProgressoBalanco& p, double total) : p_(p), total_(total) {
    if (p_.fase) p_.fase(total);
  }
  void passo(double feito) {
    if (!p_.passo || !(total_ > 0)) return;
    // With a total of 250, step 1 is 0 % and is drawn because the last value starts at -1, step 2
    // is still 0 % and is skipped, and step 3 reaches 1 %. The callback receives the step itself,
    // not the percentage.
    const double pct = std::floor(feito * 100 / total_);
    if (pct == ultimo_) return;
    ultimo_ = pct;
    p_.passo(feito);
  }

 private:
  const ProgressoBalanco& p_;
  double total_;
  double ultimo_ = -1;
};

void estado(const ProgressoBalanco& p, const char* texto) {
  if (p.estado) p.estado(QString::fromUtf8(texto));
}

// Dated amounts into the buckets: bucket 0 and each later bucket k add under the rule in
// file order (k taking every amount of buckets 1..k), as the running tables of the balance
// do; the exact rule sums per bucket and runs the sums once at the end.
class Acumulador {
 public:
  // At least one bucket exists whatever the scheme says, which lets linha() read the opening
  // figure without a check.
  Acumulador(int baldes, Soma soma) : soma_(soma), v_(size_t(std::max(baldes, 1)), 0.0) {}
  void juntar(int balde, double a) {
    if (balde < 0 || size_t(balde) >= v_.size()) return;
    // Take 100 in bucket 0, 10 in bucket 1 and 5 in bucket 2. The exact rule stores 100, 10, 5,
    // while the others store 100, 10, 15 because the loop below carries each amount forward.
    // linha() gives 100, 110, 115 from both.
    if (soma_ == Soma::Exacta || balde == 0) {
      v_[size_t(balde)] = Somar(v_[size_t(balde)], a, soma_);
      return;
    }
    for (size_t k = size_t(balde); k < v_.size(); ++k) v_[k] = Somar(v_[k], a, soma_);
  }
  LinhaPeriodos linha() const {
    LinhaPeriodos out(v_.size());
    out[0] = v_[0];
    double corrida = 0;
    for (size_t k = 1; k < v_.size(); ++k) {
      // Only the exact rule still needs its periods summed here; under the others v_[k] is already
      // the running total, and adding again would count earlier periods twice.
      corrida = soma_ == Soma::Exacta ? corrida + v_[k] : v_[k];
      out[k] = Somar(v_[0], corrida, soma_);
    }
    return out;
  }

 private:
  Soma soma_;
  std::vector<double> v_;
};

// The layout that lets cash and bank files share one scan. It is filled by position, and the
// offsets are all plain ints, so two swapped entries would compile and silently read the wrong
// fields.
struct CamposMovimento {
  const char* ficheiro;
  int comprimento, nreg, data, entra, sai, sit;
  float valido;
};

// Sums incoming less outgoing amounts of the valid records, giving one cumulative figure per
// bucket.
LinhaPeriodos linhaMovimentos(const CamposMovimento& c, const EsquemaPeriodos& esquema, Soma soma, Passos passos,
                              const ProgressoBalanco& progresso) {
  Acumulador acc(esquema.baldes(), soma);
  const plat::RecordView v(QString::fromLatin1(c.ficheiro), c.comprimento);
  Barra barra(progresso, double(v.count()));
  BaldeData balde{esquema};
  double feitos = 0;
  v.forEach([&](qint64, const char* p) {
    if (f32(p + c.sit) != c.valido) return;
    const double nreg = f64(p + c.nreg);
    // Written as a negated comparison so that a NaN record number is rejected along with zero and
    // negative ones.
    if (!(nreg > 0)) return;
    acc.juntar(balde(p + c.data), f64(p + c.entra) - f64(p + c.sai));
    // By count, the bar moves once per accepted record; otherwise it jumps to the record number
    // stored in the file. Skipped records do not move it either way.
    barra.passo(passos == Passos::Contagem ? ++feitos : nreg);
  });
  return acc.linha();
}

}  // namespace

LinhaPeriodos LinhaCaixa(const EsquemaPeriodos& esquema, Soma soma, Passos passos, const ProgressoBalanco& progresso) {
  static const CamposMovimento c{caixa::kFicheiroCaixa,
                                 caixa::kRegCaxHis.length(),
                                 plat::offsetOf(caixa::kRegCaxHis, "NReg"),
                                 plat::offsetOf(caixa::kRegCaxHis, "Data"),
                                 plat::offsetOf(caixa::kRegCaxHis, "VEnt"),
                                 plat::offsetOf(caixa::kRegCaxHis, "VSai"),
                                 plat::offsetOf(caixa::kRegCaxHis, "Sit"),
                                 caixa::kCaixaValido};
  estado(progresso, "A consultar dados da caixa");
  return linhaMovimentos(c, esquema, soma, passos, progresso);
}

LinhaPeriodos LinhaBancos(const EsquemaPeriodos& esquema, Soma soma, Passos passos, const ProgressoBalanco& progresso) {
  // Debit plays the part of money in and credit that of money out, so a positive figure is money
  // held at the bank.
  static const CamposMovimento c{banco::kFicheiroMovBancarios,
                                 banco::kRegMovBancario.length(),
                                 plat::offsetOf(banco::kRegMovBancario, "NReg"),
                                 plat::offsetOf(banco::kRegMovBancario, "Data Mov."),
                                 plat::offsetOf(banco::kRegMovBancario, "Deb"),
                                 plat::offsetOf(banco::kRegMovBancario, "Cre"),
                                 plat::offsetOf(banco::kRegMovBancario, "sit"),
                                 banco::kMovBancarioValido};
  estado(progresso, "A consultar dados bancários");
  return linhaMovimentos(c, esquema, soma, passos, progresso);
}

LinhasTerceiros LinhasDeTerceiros(const EsquemaPeriodos& esquema, Soma soma, bool passivoACredito, Passos passos,
                                  const ProgressoBalanco& progresso, bool passosEntidades) {
  constexpr int hNReg = plat::offsetOf(terceiros::kRegEntHis, "NReg"), hData = plat::offsetOf(terceiros::kRegEntHis, "Data"),
                hEnt = plat::offsetOf(terceiros::kRegEntHis, "codint"), hDeb = plat::offsetOf(terceiros::kRegEntHis, "Debito"),
                hCre = plat::offsetOf(terceiros::kRegEntHis, "Credito"), hSit = plat::offsetOf(terceiros::kRegEntHis, "Situacao");
  constexpr int eNum = plat::offsetOf(terceiros::kRegRecEnt, "codint"), eTipo = plat::offsetOf(terceiros::kRegRecEnt, "Tipo"),
                eAct = plat::offsetOf(terceiros::kRegRecEnt, "Activo");
  // Same lower limit as in Acumulador: the table rows and the three lines need at least an opening
  // bucket.
  const size_t B = size_t(std::max(esquema.baldes(), 1));
  LinhasTerceiros out{LinhaPeriodos(B, 0.0), LinhaPeriodos(B, 0.0), LinhaPeriodos(B, 0.0)};

  // Entity numbers 0..E, E the records of the entity file: an index taken from a register
  // or an entity record outside that range adds nothing.
  const plat::RecordView entidades(QString::fromLatin1(terceiros::kFicheiroEntidades), terceiros::kRegRecEnt.length());
  const qint64 E = entidades.count();
  // One flat table with a row of B buckets per entity number: with B = 13, entity 2 in bucket 3 is
  // at 2 * 13 + 3 = 29. The registers must be summed here first, because an entity's type, and so
  // its line, is only known from the second scan.
  std::vector<double> saldo(size_t(E + 1) * B, 0.0);

  estado(progresso, "A consultar dados de terceiros");
  {
    const plat::RecordView v(QString::fromLatin1(terceiros::kFicheiroRegistosEntidades), terceiros::kRegEntHis.length());
    Barra barra(progresso, double(v.count()));
    BaldeData balde{esquema};
    double feitos = 0;
    v.forEach([&](qint64, const char* p) {
      if (f32(p + hSit) != terceiros::kRegistoEntValido) return;
      const int b = balde(p + hData);
      const qint32 e = i32(p + hEnt);
      // Unlike Acumulador, nothing here checks the upper end of the bucket, so this relies on the
      // scheme returning less than baldes(). The sums stay unrounded; the rule is applied when
      // they go into a line.
      if (b >= 0 && e >= 0 && e <= E) saldo[size_t(e) * B + size_t(b)] += f64(p + hDeb) - f64(p + hCre);
      barra.passo(passos == Passos::Contagem ? ++feitos : double(i32(p + hNReg)));
    });
  }

  std::optional<Barra> barraEntidades;
  // Built only on request, because the constructor itself starts a new phase of the bar.
  if (passosEntidades) barraEntidades.emplace(progresso, double(E + 1));
  double vistas = 0;
  entidades.forEach([&](qint64, const char* p) {
    if (barraEntidades) barraEntidades->passo(++vistas);
    if (f32(p + eAct) != terceiros::kEntidadeActiva) return;
    const qint32 e = i32(p + eNum);
    // Number 0 has a row in the table, but no entity owns it, so amounts registered under it reach
    // no line.
    if (e < 1 || e > E) return;
    const float tipo = f32(p + eTipo);
    LinhaPeriodos* linha;
    double sinal = 1;
    if (tipo == terceiros::kEntidadeCliente) {
      linha = &out.clientes;
    } else if (tipo == terceiros::kEntidadeFornecedor || tipo == terceiros::kEntidadeEstado) {
      linha = tipo == terceiros::kEntidadeFornecedor ? &out.fornecedores : &out.sectorPublico;
      // Balances are debit less credit, so a debt of 300 to a supplier is -300. The flip shows it
      // as 300 for callers that keep liabilities on the credit side; clients are never flipped.
      if (passivoACredito) sinal = -1;
    } else {
      return;
    }
    const double* s = &saldo[size_t(e) * B];
    // The entity's balance at the end of each bucket: what came before plus the periods
    // up to it, added under the rule, then into its line.
    double periodos = 0;
    for (size_t k = 0; k < B; ++k) {
      // For a row of 100, 20, -5 the balances are 100, 120 and 115. The periods are added up
      // unrounded and the rule is applied once the opening figure joins them.
      double valor = s[0];
      if (k > 0) {
        periodos += s[k];
        valor = Somar(s[0], periodos, soma);
      }
      (*linha)[k] = Somar((*linha)[k], sinal * valor, soma);
    }
  });
  return out;
}

LinhasImobilizado LinhasDoImobilizado(const EsquemaPeriodos& esquema, Soma soma) {
  constexpr int oData = plat::offsetOf(imobilizado::kRegImovel, "DataAquisicao"), oVida = plat::offsetOf(imobilizado::kRegImovel, "Duracao"),
                oValor = plat::offsetOf(imobilizado::kRegImovel, "Valor"), oEstado = plat::offsetOf(imobilizado::kRegImovel, "Estado");
  // The reference year is the bound's; without a bound date every age is 0.
  const QDate referencia = esquema.limite != 0 ? plat::serialToQDate(esquema.limite) : QDate();
  Acumulador valores(esquema.baldes(), soma), amortizacoes(esquema.baldes(), soma);
  // By years: the depreciation of each bucket's own year, not cumulative.
  const bool porAnos = esquema.tipo == EsquemaPeriodos::Anos;
  // Stays empty unless the scheme is by years, where it replaces the accumulated depreciation
  // line.
  LinhaPeriodos anuais(porAnos ? size_t(std::max(esquema.baldes(), 1)) : 0, 0.0);
  BaldeData balde{esquema};
  const plat::RecordView v(QString::fromLatin1(imobilizado::kFicheiroImoveis), imobilizado::kRegImovel.length());
  v.forEach([&](qint64, const char* p) {
    if (f32(p + oEstado) != imobilizado::EstadoActivo) return;
    const int b = balde(p + oData);
    // Needed before the yearly branch, which writes to its own table without passing through
    // juntar() and its range check.
    if (b < 0) return;
    const double valor = f64(p + oValor);
    const QString aquisicao = caixabytes::textoData(p + oData);
    valores.juntar(b, valor);
    if (!porAnos) {
      // The depreciation accumulated up to the reference year is filed under the acquisition date,
      // negative so that it reduces the assets. Later buckets carry it along with the asset's
      // value.
      amortizacoes.juntar(b, -imobilizado::RegraAmortizacao(valor, i16(p + oVida), aquisicao, referencia).acumulada);
      return;
    }
    // The rule taken once: the yearly depreciation, then each year's accumulated one
    // from its age (the whole value past the life).
    int y = 0, m = 0, d = 0;
    // An asset whose date cannot be read has already had its value added above, but gets no
    // depreciation.
    if (!plat::parseDateText(aquisicao, y, m, d)) return;
    const int vida = i16(p + oVida);
    // Only the yearly amount is used, so the reference date passed here just has to be a valid
    // one.
    const double anual = imobilizado::RegraAmortizacao(valor, vida, aquisicao, QDate(y, 1, 1)).anual;
    const double inteiro = std::isfinite(valor) ? relatorios::Centimos(valor) : 0.0;
    for (size_t k = 0; k < anuais.size(); ++k) {
      // Bucket k stands for the year inicio - 1 + k. With inicio 2020, bucket 3 is 2022, so an
      // asset bought in 2019 has age 3; with 250 a year and a life of 4 that gives 750. In bucket
      // 6 the age is 6, past the life, and the whole value is taken.
      const int idade = esquema.inicio - 1 + int(k) - y;
      // Nothing is depreciated in the year of purchase or before it.
      if (idade < 1) continue;
      const double acumulada = idade > vida ? inteiro : relatorios::Centimos(idade * anual);
      anuais[k] = Somar(anuais[k], -acumulada, soma);
    }
  });
  // The yearly figures are already complete for each bucket, so they are returned without the
  // running sum that linha() would apply.
  if (porAnos) return {valores.linha(), anuais};
  return {valores.linha(), amortizacoes.linha()};
}

// ---- the computations -------------------------------------------------------------------

namespace {

double primeiro(const std::vector<double>& v) { return v.empty() ? 0.0 : v[0]; }

}  // namespace

ValoresBalanco CalculoBalanco(const QString& data, const ProgressoBalanco& progresso) {
  // With this scheme the balance at the date is read from bucket 0, which is why each line below
  // goes through primeiro().
  const EsquemaPeriodos esquema = EsquemaPeriodos::NaData(int(comum::ValorData(data)));
  ValoresBalanco r;
  auto& l = r.linhas;
  l[Caixa] = primeiro(LinhaCaixa(esquema, Soma::Centimos, Passos::Contagem, progresso));
  l[Bancos] = primeiro(LinhaBancos(esquema, Soma::Centimos, Passos::Contagem, progresso));
  QString erro;
  l[Socios] = primeiro(socios::LinhaSocios(esquema, socios::Historico::Registos, progresso, &erro));
  if (!erro.isEmpty()) {
    // A fresh result carries the error, so the lines computed so far are not mistaken for a
    // balance.
    ValoresBalanco falha;
    falha.erro = erro;
    return falha;
  }
  // Liabilities are asked for as positive amounts, since they are subtracted from the debit total
  // below.
  const LinhasTerceiros t = LinhasDeTerceiros(esquema, Soma::Centimos, true, Passos::Contagem, progresso);
  l[Clientes] = primeiro(t.clientes);
  l[Fornecedores] = primeiro(t.fornecedores);
  l[SectorPublico] = primeiro(t.sectorPublico);
  const LinhasImobilizado i = LinhasDoImobilizado(esquema, Soma::Centimos);
  l[Imobilizado] = primeiro(i.imobilizado);
  l[Amortizacoes] = primeiro(i.amortizacoes);

  using relatorios::Centimos;
  // Depreciation is already negative, so adding it lowers the total.
  r.totalDebito = Centimos(l[Caixa] + l[Bancos] + l[Socios] + l[Clientes] + l[Imobilizado] + l[Amortizacoes]);
  const double passivo = Centimos(l[Fornecedores] + l[SectorPublico]);
  // The result is the balancing figure: a debit of 1500.00 against liabilities of 400.00 gives
  // 1100.00, and adding the liabilities back makes the credit total 1500.00 again. It must be set
  // before totalCredito reads it.
  l[Resultado] = Centimos(r.totalDebito - passivo);
  r.totalCredito = Centimos(l[Resultado] + passivo);
  return r;
}

BalancoDiario CalcularBalancoDiario(const QString& data, const ProgressoBalanco& progresso) {
  static const QString kMoeda = QStringLiteral("###,##0.00");
  BalancoDiario g;
  const QString zero = plat::Format(0, kMoeda);
  // Every row gets its number and zero texts first, so cells that no later step fills still show
  // an amount.
  for (int r = 1; r <= 31; ++r) {
    auto& linha = g.celulas[size_t(r - 1)];
    linha[0] = plat::Format(r, QStringLiteral("00"));
    for (int c = 1; c <= 9; ++c) linha[size_t(c)] = zero;
  }
  int y = 0, m = 0, d = 0;
  const bool eData = plat::parseDateText(data, y, m, d);
  // The title names just the year when the date is the last day of its year; otherwise, or when
  // the text is no date, it shows the text as given.
  g.titulo = eData && comum::FimAno(data) == data ? QStringLiteral("Variação do Balancete por Meses do Ano %1").arg(y)
                                           : QStringLiteral("Variação do Balancete por Meses do Ano em: ") + data;

  const int D = int(comum::ValorData(data));
  const EsquemaPeriodos dias = EsquemaPeriodos::DiasDoMesAte(D);
  const EsquemaPeriodos meses = EsquemaPeriodos::MesesDoAnoAte(D);
  const int M = eData ? m : 0;  // a text that is no date fills no month

  // Keeps the cell's text and its numeric value together; column 9 is computed from the values, so
  // a cell written any other way would be missing from it.
  auto por = [&](int r, int c, double v) {
    g.celulas[size_t(r - 1)][size_t(c)] = plat::Format(v, kMoeda);
    g.valores[size_t(r - 1)][size_t(c)] = plat::amountShown(v);
  };
  auto celula = [&](int r, int c, const LinhaPeriodos& v) {
    // The row number is the bucket number, so the opening figure in bucket 0 has no row of its
    // own, although the running totals include it. Rows beyond the line's last bucket keep their
    // zero text.
    if (size_t(r) < v.size()) por(r, c, v[size_t(r)]);
  };
  const LinhaPeriodos caixa = LinhaCaixa(dias, Soma::Exacta, Passos::NumeroRegisto, progresso);
  const LinhaPeriodos bancos = LinhaBancos(dias, Soma::Exacta, Passos::NumeroRegisto, progresso);
  for (int r = 1; r <= 31; ++r) {
    celula(r, 1, caixa);
    celula(r, 2, bancos);
  }
  const LinhaPeriodos soc = socios::LinhaSocios(meses, socios::Historico::Texto, progresso, &g.erro);
  // On failure the grid goes back with the error set and only the cash and bank columns filled.
  if (!g.erro.isEmpty()) return g;
  // Here liabilities keep their debit less credit sign, so column 9 can add them instead of
  // subtracting.
  const LinhasTerceiros t = LinhasDeTerceiros(meses, Soma::Geral, false, Passos::NumeroRegisto, progresso);
  const LinhasImobilizado i = LinhasDoImobilizado(meses, Soma::Centimos);
  for (int r = 1; r <= M; ++r) {
    celula(r, 3, t.clientes);
    celula(r, 4, t.fornecedores);
    celula(r, 5, t.sectorPublico);
    celula(r, 6, soc);
    celula(r, 7, i.imobilizado);
    celula(r, 8, i.amortizacoes);
    // The result adds the amounts as shown: assets and members first, then the third
    // parties that the association owes (their debit less credit).
    const auto& n = g.valores[size_t(r - 1)];
    const double activo = n[1] + n[2] + n[3] + n[6] + n[7] + n[8];
    por(r, 9, activo + (n[4] + n[5]));
  }
  return g;
}

}  // namespace balanco
