#include "tools/dataset/modelo.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <span>
#include <tuple>
#include <utility>

#include "platform/dates.h"

namespace dataset {

namespace {

// ---- deterministic draws ----
// Every draw comes from a stream named by what it is for (an item, a month, a section),
// so adding an item or a subsystem later leaves the other streams, and so the files
// that already exist, as they were. splitmix64: the same on every compiler.

quint64 misturar(quint64 x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

quint64 etiqueta(const char* s) {
  quint64 h = 1469598103934665603ull;
  for (; *s; ++s) h = (h ^ quint8(*s)) * 1099511628211ull;
  return h;
}

class Sorteio {
 public:
  Sorteio(quint64 semente, const char* nome, std::initializer_list<qint64> chaves) {
    s_ = misturar(semente ^ etiqueta(nome));
    for (qint64 k : chaves) s_ = misturar(s_ ^ quint64(k));
  }
  quint64 proximo() { return misturar(s_++); }
  double real() { return double(proximo() >> 11) * 0x1.0p-53; }
  double entre(double a, double b) { return a + (b - a) * real(); }
  int inteiro(int a, int b) { return b <= a ? a : a + int(proximo() % quint64(b - a + 1)); }
  bool chance(double p) { return real() < p; }

 private:
  quint64 s_;
};

plat::Currency euros(double v) { return plat::Currency::fromRaw(std::llround(v * 100) * 100); }

// An amount in [a, b] rounded to a step (cents, half euros, tens).
plat::Currency montante(Sorteio& r, double a, double b, double passo) {
  const double p = passo > 0 ? passo : 0.01;
  double v = std::round(r.entre(a, b) / p) * p;
  if (v < p) v = p;
  return euros(v);
}

// ---- the calendar of days ----

QDate pascoa(int ano) {
  const int a = ano % 19, b = ano / 100, c = ano % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  const int mes = (h + l - 7 * m + 114) / 31, dia = (h + l - 7 * m + 114) % 31 + 1;
  return QDate(ano, mes, dia);
}

bool feriado(const QDate& d) {
  static const int fixos[][2] = {{1, 1},  {25, 4}, {1, 5},  {10, 6}, {15, 8},
                                 {5, 10}, {1, 11}, {1, 12}, {8, 12}, {25, 12}};
  for (const auto& f : fixos)
    if (d.day() == f[0] && d.month() == f[1]) return true;
  const QDate p = pascoa(d.year());
  return d == p.addDays(-2) || d == p.addDays(60);  // Good Friday, Corpus Christi
}

bool serve(const QDate& d, ItemCalendario::Dias dias) {
  if (sedeFechada(d)) return false;
  switch (dias) {
    case ItemCalendario::Util: return diaUtil(d);
    case ItemCalendario::Sabado: return d.dayOfWeek() == 6;
    case ItemCalendario::Aberto: return true;
  }
  return false;
}

// A day of the month between two days that suits; the nearest later one, then earlier
// one, of the month when the range has none.
QDate diaEntre(Sorteio& r, int ano, int mes, int d1, int d2, ItemCalendario::Dias dias) {
  const int n = QDate(ano, mes, 1).daysInMonth();
  d1 = std::clamp(d1, 1, n);
  d2 = std::clamp(d2, d1, n);
  std::vector<int> bons;
  for (int d = d1; d <= d2; ++d)
    if (serve(QDate(ano, mes, d), dias)) bons.push_back(d);
  if (bons.empty()) {
    for (int d = d2 + 1; d <= n && bons.empty(); ++d)
      if (serve(QDate(ano, mes, d), dias)) bons.push_back(d);
    for (int d = d1 - 1; d >= 1 && bons.empty(); --d)
      if (serve(QDate(ano, mes, d), dias)) bons.push_back(d);
  }
  if (bons.empty()) return {};
  return QDate(ano, mes, bons[size_t(r.inteiro(0, int(bons.size()) - 1))]);
}

// ---- the association ----

std::vector<Categoria> categoriasDemo() {
  return {
      {QStringLiteral("sócios efectivos"), QStringLiteral("111"), euros(7.5), euros(10), 84},
      {QStringLiteral("sócios juniores"), QStringLiteral("112"), euros(3), euros(5), 31},
      {QStringLiteral("sócios reformados"), QStringLiteral("114"), euros(5), euros(10), 23},
  };
}

enum EntidadeDemo {
  ECamara, EJunta, EAssociacao, EElectricidade, EAguas, ETelefone, EBebidas, EPapelaria,
  EDrogaria, EDesporto, ESeguradora, EConstrucoes, ESegSocial,
};

std::vector<Entidade> entidadesDemo() {
  struct E {
    const char* nome;
    const char* nif8;
    const char* conta;
  };
  static const E es[] = {
      {"Câmara Municipal da Ribeira", "50683421", "121"},
      {"Junta de Freguesia de Ribeira de Baixo", "50741236", "122"},
      {"Associação de Futebol do Distrito", "50119874", "123"},
      {"Luz do Vale - Energia, S.A.", "50932716", "23"},
      {"Águas da Ribeira, E.M.", "50687145", "24"},
      {"Telecomunicações do Centro, S.A.", "50421983", "26"},
      {"Bebidas Ribeirinha, Lda.", "51037462", "222"},
      {"Papelaria Central, Lda.", "50872319", "221"},
      {"Drogaria Moderna de Ribeira", "50564127", "223"},
      {"Casa do Desporto, Lda.", "51128734", "25"},
      {"Mútua Seguros do Centro, S.A.", "50327641", "213"},
      {"Construções Irmãos Duarte, Lda.", "50798235", "27"},
      {"Instituto da Segurança Social, I.P.", "50531618", "212"},
  };
  std::vector<Entidade> out;
  int n = 0;
  for (const E& e : es)
    out.push_back({++n, QString::fromUtf8(e.nome), comDigitoControloNIF(QString::fromLatin1(e.nif8)),
                   QString::fromLatin1(e.conta)});
  return out;
}

QString nomeSocio(Sorteio& r) {
  static const char* const nomes[] = {
      "Ana", "António", "Beatriz", "Carlos", "Catarina", "Diogo", "Fernanda", "Francisco",
      "Gonçalo", "Helena", "Inês", "Joaquim", "João", "Joana", "José", "Luís", "Manuel",
      "Margarida", "Maria", "Mariana", "Miguel", "Nuno", "Paula", "Pedro", "Rita", "Rui",
      "Sofia", "Teresa", "Tiago", "Vítor"};
  static const char* const apelidos[] = {
      "Almeida", "Alves", "Antunes", "Barbosa", "Carvalho", "Costa", "Cruz", "Duarte",
      "Fernandes", "Ferreira", "Gomes", "Lopes", "Marques", "Martins", "Mendes", "Nunes",
      "Oliveira", "Pereira", "Pinto", "Ribeiro", "Rodrigues", "Santos", "Silva", "Sousa",
      "Teixeira", "Vieira"};
  const int nn = int(std::size(nomes)), na = int(std::size(apelidos));
  return QString::fromUtf8(nomes[r.inteiro(0, nn - 1)]) + QLatin1Char(' ') +
         QString::fromUtf8(apelidos[r.inteiro(0, na - 1)]) + QLatin1Char(' ') +
         QString::fromUtf8(apelidos[r.inteiro(0, na - 1)]);
}

// Members of one section: those of the start plus the ones who join and leave month by month.
void gerarSocios(Modelo& m, int seccao) {
  Sorteio r(m.semente, "socios", {seccao});
  const int numero0 = int(m.socios.size());
  std::vector<Socio> novos;
  for (int c = 0; c < int(m.categorias.size()); ++c)
    for (int i = 0; i < m.categorias[size_t(c)].iniciais; ++i) {
      const QDate adm = m.inicio.addDays(-r.inteiro(40, 30 * 365));
      novos.push_back({0, seccao, nomeSocio(r), c, adm, QDate(), r.chance(0.15)});
    }
  std::stable_sort(novos.begin(), novos.end(),
                   [](const Socio& a, const Socio& b) { return a.admissao < b.admissao; });
  for (QDate mes = m.inicio; mes <= m.hoje; mes = mes.addMonths(1)) {
    Sorteio rm(m.semente, "admissoes", {seccao, mes.year(), mes.month()});
    const double u = rm.real();
    const int entradas = u < 0.45 ? 0 : u < 0.85 ? 1 : 2;
    for (int i = 0; i < entradas; ++i) {
      const double v = rm.real();
      const int c = v < 0.6 ? 0 : v < 0.9 ? 1 : 2;
      const QDate dia = diaEntre(rm, mes.year(), mes.month(), 1, 31, ItemCalendario::Aberto);
      if (dia.isValid() && dia <= m.hoje) novos.push_back({0, seccao, nomeSocio(rm), c, dia, QDate(), rm.chance(0.15)});
    }
    // Now and then a member leaves at the end of the month.
    if (rm.chance(0.7)) {
      std::vector<size_t> activos;
      for (size_t i = 0; i < novos.size(); ++i)
        if (novos[i].admissao < mes && !novos[i].saida.isValid()) activos.push_back(i);
      if (!activos.empty()) {
        Socio& s = novos[activos[size_t(rm.inteiro(0, int(activos.size()) - 1))]];
        s.saida = mes.addMonths(1).addDays(-1);
      }
    }
  }
  for (size_t i = 0; i < novos.size(); ++i) {
    novos[i].numero = numero0 + int(i) + 1;
    m.socios.push_back(novos[i]);
  }
}

// ---- the events before they meet the cash box and the bank ----

enum Fase { Receitas = 0, Despesas = 1 };

struct PorSeccao {
  bool operator()(const Socio& a, int s) const { return a.seccao < s; }
  bool operator()(int s, const Socio& a) const { return s < a.seccao; }
};
enum Especie { EspOutra, EspBar, EspElectricidade };

struct Evento {
  QDate data;
  int fase;
  int seccao;
  int ordem;  // position in the plan, to keep the sort stable across runs
  QString conta;
  TipoDocumento tipo;
  plat::Currency valor;
  QString historico;
  ItemCalendario::Meio meio;
  int banco;
  int entidade;
  Especie especie;
};

QString comMes(const char* historico, int mes) {
  return QString::fromUtf8(historico).replace(QStringLiteral("%m"), plat::monthName(mes));
}

void planearMes(const Modelo& m, int seccao, int ano, int mes, std::vector<Evento>& ev) {
  const QDate primeiro(ano, mes, 1);
  // The section's members: the list is in section order.
  const auto [socio0, socioN] = std::equal_range(m.socios.begin(), m.socios.end(), seccao, PorSeccao{});
  const std::span<const Socio> socios(socio0, socioN);
  auto juntar = [&](const QDate& dia, int fase, const QString& conta, TipoDocumento tipo, plat::Currency valor,
                    const QString& historico, ItemCalendario::Meio meio, int banco, int entidade,
                    Especie especie = EspOutra) {
    if (!dia.isValid() || dia < m.inicio || dia > m.hoje || sedeFechada(dia)) return;
    if (fase == Despesas) valor = plat::Currency::fromRaw(-valor.raw);
    ev.push_back({dia, fase, seccao, int(ev.size()), conta, tipo, valor, historico, meio, banco, entidade, especie});
  };

  // Fees: members admitted before the month who have not left pay, a few fall behind.
  // Cash at the seat on two collection days of the first ten (the first Saturday and a
  // working day); transfers on one working day of the first ten.
  {
    Sorteio r(m.semente, "quotas", {seccao, ano, mes});
    const QDate sabado = diaEntre(r, ano, mes, 1, 10, ItemCalendario::Sabado);
    const QDate util = diaEntre(r, ano, mes, 1, 10, ItemCalendario::Util);
    const QDate transf = diaEntre(r, ano, mes, 1, 10, ItemCalendario::Util);
    const size_t nc = m.categorias.size();
    std::vector<int> noSabado(nc), noUtil(nc), porTransf(nc);
    for (const Socio& s : socios) {
      if (s.numero <= 0 || s.admissao >= primeiro || (s.saida.isValid() && s.saida < primeiro)) continue;
      if (s.categoria < 0 || size_t(s.categoria) >= nc) continue;
      if (!r.chance(0.94)) continue;
      const size_t c = size_t(s.categoria);
      if (s.porTransferencia) ++porTransf[c];
      else if (r.chance(0.6)) ++noSabado[c];
      else ++noUtil[c];
    }
    const QString nomeMes = plat::monthName(mes);
    for (size_t c = 0; c < nc; ++c) {
      const Categoria& cat = m.categorias[c];
      const auto quotas = [&](int n) { return plat::Currency::fromRaw(cat.quota.raw * n); };
      for (const auto& [dia, n] : {std::pair{sabado, noSabado[c]}, std::pair{util, noUtil[c]}})
        if (n > 0)
          juntar(dia, Receitas, cat.conta, Recibo, quotas(n),
                 QStringLiteral("Quotas de %1 - %2 %3").arg(nomeMes).arg(n).arg(cat.nome),
                 ItemCalendario::Caixa, 0, -1);
      if (porTransf[c] > 0)
        juntar(transf, Receitas, cat.conta, Recibo, quotas(porTransf[c]),
               QStringLiteral("Quotas de %1 por transf. - %2 sócios").arg(nomeMes).arg(porTransf[c]),
               ItemCalendario::Banco, BancoTransfRecebida, -1);
    }
  }

  // Joining fees on the day a member joins.
  for (const Socio& s : socios) {
    if (s.admissao.year() != ano || s.admissao.month() != mes) continue;
    if (s.categoria < 0 || size_t(s.categoria) >= m.categorias.size()) continue;
    juntar(s.admissao, Receitas, QStringLiteral("113"), Recibo, m.categorias[size_t(s.categoria)].joia,
           QStringLiteral("Jóia de inscrição - sócio n.º %1").arg(s.numero), ItemCalendario::Caixa, 0, -1);
  }

  // The bar opens on Saturdays, Sundays and holidays.
  {
    Sorteio r(m.semente, "bar", {seccao, ano, mes});
    for (int d = 1; d <= primeiro.daysInMonth(); ++d) {
      const QDate dia(ano, mes, d);
      const bool aberto = dia.dayOfWeek() >= 6 || !diaUtil(dia);
      const bool vende = r.chance(0.95);
      const plat::Currency v = montante(r, dia.dayOfWeek() == 7 ? 60 : 40, dia.dayOfWeek() == 7 ? 210 : 170, 0.5);
      if (aberto && vende)
        juntar(dia, Receitas, QStringLiteral("141"), VendaDinheiro, v, QStringLiteral("Vendas do bar"),
               ItemCalendario::Caixa, 0, -1, EspBar);
    }
  }

  // The counter on the build day and the day before: two receipts and a small payment in
  // cash each, so the cash book shows today's cash.
  for (const QDate dia : {m.hoje.addDays(-1), m.hoje}) {
    if (dia.year() != ano || dia.month() != mes) continue;
    Sorteio r(m.semente, "balcao", {seccao, dia.toJulianDay()});
    const plat::Currency donativo = montante(r, 20, 150, 5), refeicoes = montante(r, 25, 160, 0.5),
                         limpeza = montante(r, 8, 45, 0.01);
    juntar(dia, Receitas, QStringLiteral("15"), Recibo, donativo, QStringLiteral("Donativo de sócio"),
           ItemCalendario::Caixa, 0, -1);
    juntar(dia, Receitas, QStringLiteral("142"), VendaDinheiro, refeicoes, QStringLiteral("Refeições ligeiras"),
           ItemCalendario::Caixa, 0, -1);
    juntar(dia, Despesas, QStringLiteral("223"), Talao, limpeza, QStringLiteral("Material de limpeza"),
           ItemCalendario::Caixa, 0, -1);
  }

  // The calendar's items.
  const auto& cal = calendario();
  for (size_t i = 0; i < cal.size(); ++i) {
    const ItemCalendario& it = cal[i];
    Sorteio r(m.semente, it.conta, {seccao, ano, mes, qint64(i)});
    const int fase = it.conta[0] == '1' ? Receitas : Despesas;
    const double subida = std::pow(1.0 + it.aumento, ano - m.inicio.year());
    auto valor = [&] { return montante(r, it.minimo * subida, it.maximo * subida, it.passo); };
    const Especie especie = QLatin1String(it.conta) == QLatin1String("23") ? EspElectricidade : EspOutra;
    switch (it.frequencia) {
      case ItemCalendario::Anual:
        if (it.mes != mes) break;
        [[fallthrough]];
      case ItemCalendario::Mensal: {
        const QDate dia = diaEntre(r, ano, mes, it.diaMin, it.diaMax, it.dias);
        const plat::Currency v = valor();
        juntar(dia, fase, QString::fromLatin1(it.conta), it.tipo, v, comMes(it.historico, mes), it.meio, it.banco,
               it.entidade, especie);
        break;
      }
      case ItemCalendario::Ocasional: {
        int dias = 0;
        for (int d = 1; d <= primeiro.daysInMonth(); ++d) dias += serve(QDate(ano, mes, d), it.dias);
        if (dias == 0) break;
        const double p = std::min(1.0, it.porMes / dias);
        for (int d = 1; d <= primeiro.daysInMonth(); ++d) {
          const QDate dia(ano, mes, d);
          const bool sai = r.chance(p);
          const plat::Currency v = valor();
          if (sai && serve(dia, it.dias))
            juntar(dia, fase, QString::fromLatin1(it.conta), it.tipo, v, comMes(it.historico, mes), it.meio,
                   it.banco, it.entidade, especie);
        }
        break;
      }
    }
  }
}


// Plays the planned events out against the cash box and the bank accounts.
class Livros {
 public:
  explicit Livros(Modelo& m) : m_(m), k_(m.seccoes) {
    for (const ContaBancariaDemo& c : m.contasBancarias)
      if (c.numero >= 1 && c.numero <= kContasBancarias) {
        proximoCheque_[size_t(c.numero)] = c.primeiroCheque;
        ultimoCheque_[size_t(c.numero)] = c.ultimoCheque;
      }
  }

  void abrir(const QDate& dia) {
    m_.caixa.push_back({dia, m_.aberturaCaixa, QString(), QStringLiteral("Saldo inicial de caixa")});
    caixa_ = m_.aberturaCaixa;
    const std::pair<qint16, plat::Currency> aberturas[] = {{kContaOrdem, m_.aberturaOrdem},
                                                           {kContaPoupanca, m_.aberturaPoupanca},
                                                           {kContaVale, m_.aberturaVale},
                                                           {kContaAntiga, m_.aberturaAntiga}};
    for (const auto& [conta, valor] : aberturas) {
      m_.banco.push_back({dia, dia, conta, BancoSaldoAbertura, QString(), valor});
      saldo_[size_t(conta)] = valor;
    }
    // The old account takes the bank movements of the books' first month, then is closed.
    fimAntiga_ = QDate(m_.inicio.year(), m_.inicio.month(), 1).addMonths(1);
  }

  // Books one event: the diary movement and its cash or bank movement. False when it
  // could not be paid (no cash outside a working day, nothing left in the bank).
  bool lancar(const Evento& e, bool anulado = false) {
    const bool receita = e.valor.raw > 0;
    bool porBanco = e.meio == ItemCalendario::Banco;
    const plat::Currency falta = plat::Currency::fromRaw(receita ? 0 : -e.valor.raw);
    if (!receita && !anulado && !porBanco && caixa_ < falta) {
      if (e.meio == ItemCalendario::Caixa || !diaUtil(e.data)) return false;
      porBanco = true;
    }
    bool cheque = false;
    const qint16 conta = porBanco ? contaDe(e, receita, anulado, falta, cheque) : 0;
    if (porBanco && !receita && !anulado && !garantir(conta, e.data, falta)) return false;
    Movimento d;
    d.data = e.data;
    d.conta = e.conta;
    d.tipo = e.tipo;
    d.documento = numero(int(e.tipo), e.data.year());
    d.valor = e.valor;
    d.historico = e.historico;
    d.anulado = anulado;
    d.entidade = e.entidade;
    const int nd = int(m_.diario.size()) + 1;
    if (porBanco) {
      int tipo = e.banco ? e.banco : receita ? BancoTransfRecebida : BancoTransfEmitida;
      QString doc = d.documento;
      QDate valor = diaValor(e.data, 1);
      int numeroCheque = 0;
      if (cheque) {
        tipo = BancoCheque;
        numeroCheque = tirarCheque(conta);
        // One cheque of the current account was spoiled when written: annulled, and written again.
        if (!estragado_ && conta == kContaOrdem && ++chequesOrdem_ == 3) {
          m_.cheques.push_back({e.data, conta, numeroCheque, falta, beneficiario(e), true, 0});
          numeroCheque = tirarCheque(conta);
          estragado_ = true;
        }
        doc = QString::number(numeroCheque);
        valor = diaValor(e.data, 2);  // a cheque takes longer to clear
      }
      m_.banco.push_back({e.data, valor, conta, tipo, doc, e.valor, anulado, nd});
      d.banco = int(m_.banco.size());
      if (cheque) m_.cheques.push_back({e.data, conta, numeroCheque, falta, beneficiario(e), false, d.banco});
      if (!anulado) saldo_[size_t(conta)] += e.valor;
    } else {
      m_.caixa.push_back({e.data, e.valor, d.documento, e.historico, anulado, nd});
      d.caixa = int(m_.caixa.size());
      if (!anulado) caixa_ += e.valor;
    }
    m_.diario.push_back(d);
    return true;
  }

  // End of a working day: every few weeks the cash above a float goes to the bank, and a
  // large current balance to the savings account once a month; after the first month the
  // old account's money moves to the current account.
  void fecharDia(const QDate& dia) {
    if (!diaUtil(dia)) return;
    plat::Currency& ordem = saldo_[size_t(kContaOrdem)];
    const bool semanas = !ultimoDeposito_.isValid() || ultimoDeposito_.daysTo(dia) >= 18;
    if (semanas && caixa_ > euros(400.0 * k_)) {
      const qint64 dez = euros(10).raw;
      const plat::Currency v = plat::Currency::fromRaw((caixa_ - euros(200.0 * k_)).raw / dez * dez);
      const QString doc = numero(kSerieDepositos, dia.year());
      m_.caixa.push_back({dia, plat::Currency::fromRaw(-v.raw), doc, QStringLiteral("Depósito no banco")});
      m_.banco.push_back({dia, diaValor(dia, 1), kContaOrdem, BancoDeposito, doc, v});
      caixa_ -= v;
      ordem += v;
      ultimoDeposito_ = dia;
    }
    const int mes = dia.year() * 12 + dia.month();
    if (ordem > euros(7000.0 * k_) && mes != mesPoupanca_) {
      const qint64 q = euros(500).raw;
      transferir(dia, kContaOrdem, kContaPoupanca, plat::Currency::fromRaw((ordem - euros(4000.0 * k_)).raw / q * q));
      mesPoupanca_ = mes;
    }
    if (antigaAberta_ && dia >= fimAntiga_) {
      transferir(dia, kContaAntiga, kContaOrdem, saldo_[size_t(kContaAntiga)]);
      antigaAberta_ = false;
    }
  }

  plat::Currency caixa() const { return caixa_; }

 private:
  static constexpr int kSerieDepositos = 100, kSerieTransferencias = 101;

  QString numero(int serie, int ano) {
    return QStringLiteral("%1/%2").arg(++numeros_[{serie, ano}]).arg(ano);
  }

  // The value date: `uteis` working days after the day, but what the bank shows on the
  // build day has its value by then, so the statement, the trial balance and the account
  // form give today one available balance.
  QDate diaValor(const QDate& dia, int uteis) {
    QDate d = dia;
    for (int n = 0; n < uteis;) {
      d = d.addDays(1);
      n += diaUtil(d);
    }
    return std::max(dia, std::min(d, m_.hoje));
  }

  // The account an event goes through. Suppliers of works, sport and insurance, and the
  // water bill of January, are paid by cheque from section 0 while its book lasts.
  qint16 contaDe(const Evento& e, bool receita, bool anulado, plat::Currency falta, bool& cheque) {
    const int ent = e.entidade;
    const qint16 conta =
        ent == EAguas || ent == ETelefone || ent == EJunta || ent == EAssociacao || ent == EDesporto ? kContaVale
                                                                                                     : kContaOrdem;
    const bool porCheque = ent == EConstrucoes || ent == ESeguradora || ent == EDesporto ||
                           (ent == EAguas && e.data.month() == 1);
    if (!receita && !anulado && e.seccao == 0 && porCheque &&
        proximoCheque_[size_t(conta)] + 1 < ultimoCheque_[size_t(conta)]) {
      cheque = true;
      return conta;
    }
    if (antigaAberta_ && e.data < fimAntiga_ && (receita || saldo_[size_t(kContaAntiga)] >= falta))
      return kContaAntiga;
    return conta;
  }

  int tirarCheque(qint16 conta) { return proximoCheque_[size_t(conta)]++; }

  QString beneficiario(const Evento& e) const {
    return e.entidade >= 0 && size_t(e.entidade) < m_.entidades.size() ? m_.entidades[size_t(e.entidade)].nome
                                                                        : QString();
  }

  void transferir(const QDate& dia, qint16 de, qint16 para, plat::Currency v) {
    if (v.raw <= 0) return;
    const QString doc = numero(kSerieTransferencias, dia.year());
    m_.banco.push_back({dia, dia, de, BancoParaOutraConta, doc, plat::Currency::fromRaw(-v.raw)});
    m_.banco.push_back({dia, dia, para, BancoDeOutraConta, doc, v});
    saldo_[size_t(de)] -= v;
    saldo_[size_t(para)] += v;
  }

  // The account covers a payment, with money from the savings when short.
  bool garantir(qint16 conta, const QDate& dia, plat::Currency falta) {
    plat::Currency& saldo = saldo_[size_t(conta)];
    if (saldo >= falta) return true;
    if (conta == kContaPoupanca || conta == kContaAntiga || !diaUtil(dia)) return false;
    const qint64 q = euros(500).raw;
    qint64 v = ((falta - saldo).raw + euros(500).raw + q - 1) / q * q;
    v = std::min(v, saldo_[size_t(kContaPoupanca)].raw);
    transferir(dia, kContaPoupanca, conta, plat::Currency::fromRaw(v));
    return saldo >= falta;
  }

  Modelo& m_;
  int k_;
  plat::Currency caixa_;
  std::array<plat::Currency, kContasBancarias + 1> saldo_{};
  std::array<int, kContasBancarias + 1> proximoCheque_{}, ultimoCheque_{};
  std::map<std::pair<int, int>, int> numeros_;
  int mesPoupanca_ = 0;
  QDate ultimoDeposito_, fimAntiga_;
  bool antigaAberta_ = true, estragado_ = false;
  int chequesOrdem_ = 0;
};

// One small direct debit of this year whose value date the bank has not confirmed: left
// blank, so it counts in the book balance only, in every window alike (the statement's
// default period, this year, holds it).
void valorPorConfirmar(Modelo& m) {
  const QDate inicioAno(m.hoje.year(), 1, 1);
  for (MovimentoBanco& b : m.banco)
    if (b.data >= inicioAno && b.data <= m.hoje && b.tipo == BancoDebitoDirecto && !b.anulado && b.valor.raw < 0 &&
        b.valor > euros(-50)) {
      b.dataValor = QDate();
      return;
    }
}

// ---- the third parties ----

struct TerceiroBase {
  const char* nome;  // nullptr: the name and NIF of the books' entity
  int entidade;      // EntidadeDemo, -1 none
  const char* nif8;
  const char* morada1;
  const char* morada2;
  const char* localidade;
  const char* telefone;
  const char* email;
  const char* prefixo;
  int prazo;
  TipoTerceiro tipo;
  bool anulado;
};

// Sponsors and customers, the suppliers the documents come from, the state; the last one
// was created this month and has nothing posted yet.
const TerceiroBase kTerceiros[] = {
    {"Restaurante O Moinho, Lda.", -1, "51472638", "Largo do Moinho, 4", "", "2400-217 Ribeira de Baixo",
     "244 000 318", "geral@omoinho.example", "Exmºs Srs.", 30, TerceiroCliente, false},
    {"Farmácia Ribeirinha", -1, "50863194", "Rua Direita, 51", "Loja B", "2400-220 Ribeira de Baixo",
     "244 000 427", "farmacia.ribeirinha@example.com", "Exmª Sra. Dra.", 60, TerceiroCliente, false},
    {nullptr, ECamara, nullptr, "Praça da República", "Paços do Concelho", "2400-201 Ribeira de Baixo",
     "244 000 100", "geral@cm-ribeira.example", "Exmº Sr. Presidente", 60, TerceiroCliente, false},
    {"Auto Reparadora do Vale, Lda.", -1, "50917283", "Estrada Nacional 1, km 12", "", "2415-301 Vale do Moinho",
     "244 000 561", "", "Exmºs Srs.", 0, TerceiroCliente, true},
    {nullptr, EBebidas, nullptr, "Zona Industrial, Lote 7", "", "2400-400 Ribeira de Cima", "244 000 702",
     "encomendas@bebidasribeirinha.example", "Exmºs Srs.", 30, TerceiroFornecedor, false},
    {nullptr, EDesporto, nullptr, "Avenida da Liberdade, 88", "", "2400-130 Leiria", "244 000 815",
     "loja@casadodesporto.example", "Exmºs Srs.", 60, TerceiroFornecedor, false},
    {nullptr, ESegSocial, nullptr, "Rua do Saber, 20", "Centro Distrital", "2400-100 Leiria", "300 000 000", "",
     "Exmºs Srs.", 0, TerceiroEstado, false},
    {"Ginásio Vale Activo, Lda.", -1, "51309856", "Rua Nova, 3", "", "2400-233 Ribeira de Baixo", "912 000 345",
     "", "Exmº Sr.", 30, TerceiroCliente, false},
};

// Days before the build day; the two marks fall in the build day's month.
constexpr int kMeioDoMes = -1, kOntemNoMes = -2;

struct LancamentoBase {
  int dias;
  int entidade;  // codint
  DesignacaoDocumento designacao;
  double valor;
  bool anulado;
};

const LancamentoBase kLancamentos[] = {
    {710, 1, DocFactura, 1250, false}, {680, 1, DocRecibo, 1250, false}, {345, 1, DocFactura, 1500, false},
    {315, 1, DocRecibo, 1000, false},  {120, 1, DocNotaDebito, 75, false}, {kMeioDoMes, 1, DocFactura, 1500, false},
    {600, 2, DocFactura, 600, false},  {540, 2, DocRecibo, 600, false},   {250, 2, DocFactura, 800, false},
    {150, 2, DocRecibo, 400, false},   {20, 2, DocFactura, 450, false},   {0, 2, DocRecibo, 150, false},
    {500, 3, DocFactura, 350, false},  {440, 3, DocRecibo, 350, false},   {90, 3, DocFactura, 420, false},
    {88, 3, DocFactura, 420, true},    {30, 3, DocRecibo, 420, false},    {720, 4, DocFactura, 300, false},
    {715, 4, DocRecibo, 300, false},   {690, 5, DocFactura, 420.35, false}, {560, 5, DocFactura, 380.10, false},
    {380, 5, DocFactura, 512.60, false}, {170, 5, DocFactura, 298.45, true}, {60, 5, DocFactura, 455.20, false},
    {kOntemNoMes, 5, DocFactura, 233.90, false}, {620, 6, DocFactura, 745, false}, {260, 6, DocFactura, 612.50, false},
    {100, 6, DocFactura, 389.90, false}, {15, 6, DocFactura, 128.75, false},
};

// Receipts paid on the spot, with no register: a hall rented, tickets, a sponsor's
// contribution. The one of 45 days ago was keyed twice; its copy is annulled in the
// documents. None today: the receipts' last number stays a register's.
const LancamentoBase kPagos[] = {
    {650, 2, DocRecibo, 85, false},  {480, 1, DocRecibo, 250, false}, {330, 3, DocRecibo, 120, false},
    {200, 2, DocRecibo, 95.5, false}, {45, 1, DocRecibo, 180, false}, {44, 1, DocRecibo, 180, true},
    {5, 3, DocRecibo, 60, false},
};

// Registers and paid documents in date order, the registers first on a day: the order
// of the designations' numbering.
template <class M, class F>
void porOrdemDeNumeracao(M& m, F&& f) {
  size_t j = 0;
  for (auto& d : m.documentos) {
    while (j < m.pagos.size() && m.pagos[j].data < d.data) f(m.pagos[j++]);
    f(d);
  }
  while (j < m.pagos.size()) f(m.pagos[j++]);
}

DocumentoLancado lancamento(const Modelo& m, const QDate& dia, int entidade, int designacao, plat::Currency valor,
                            bool anulado) {
  DocumentoLancado d{dia, entidade, designacao, 0, valor, {}, {}, designacao != DocRecibo, anulado};
  const TipoTerceiro tipo = m.terceiros[size_t(entidade - 1)].tipo;
  // A receipt is a payment received from a customer; every other document posts its
  // total on the side of the entity's kind. The state's registers carry nothing, as the
  // program writes them for it.
  if (tipo == TerceiroEstado) return d;
  if (designacao == DocRecibo) d.credito = valor;
  else if (tipo == TerceiroCliente) d.debito = valor;
  else if (tipo == TerceiroFornecedor) d.credito = valor;
  return d;
}

// The scaled form's extra entities and their registers: customers invoiced and paying
// part of it, suppliers invoicing, now and then the state.
void terceirosEscalados(Modelo& m, int entidades, qint64 registos) {
  static const char* const ramos[] = {"Café", "Talho", "Padaria", "Oficina", "Mercearia", "Papelaria",
                                      "Restaurante", "Construções", "Transportes", "Serralharia", "Gráfica",
                                      "Electricidade"};
  static const char* const apelidos[] = {"Almeida", "Costa", "Duarte", "Ferreira", "Gomes", "Lopes", "Marques",
                                         "Martins", "Nunes", "Pereira", "Ribeiro", "Santos", "Silva", "Sousa"};
  static const char* const sufixos[] = {", Lda.", " & Filhos, Lda.", ", S.A.", ", Unipessoal, Lda."};
  static const char* const prefixos[] = {"Exmºs Srs.", "Exmº Sr.", "Exmª Sra."};
  const int base = int(m.terceiros.size());
  const int extra = entidades - base;
  if (extra <= 0) return;
  const qint64 dias = m.inicio.daysTo(m.hoje);
  const qint64 porEntidade = std::max<qint64>(0, registos - qint64(m.documentos.size())) / extra;
  m.documentos.reserve(m.documentos.size() + size_t(porEntidade * extra));
  std::vector<qint64> diasDe;
  for (int e = base + 1; e <= entidades; ++e) {
    Sorteio r(m.semente, "terceiro", {e});
    const double u = r.real();
    const TipoTerceiro tipo = u < 0.6 ? TerceiroCliente : u < 0.97 ? TerceiroFornecedor : TerceiroEstado;
    const QString nome = QString::fromUtf8(ramos[r.inteiro(0, int(std::size(ramos)) - 1)]) + QLatin1Char(' ') +
                         QString::fromUtf8(apelidos[r.inteiro(0, int(std::size(apelidos)) - 1)]) +
                         QString::fromUtf8(sufixos[r.inteiro(0, int(std::size(sufixos)) - 1)]);
    m.terceiros.push_back({e, nome, QStringLiteral("Rua %1, %2").arg(QString::fromUtf8(apelidos[e % 14])).arg(e % 200 + 1),
                           QString(), QStringLiteral("2400-%1 Ribeira de Baixo").arg(100 + e % 800, 3, 10, QLatin1Char('0')),
                           comDigitoControloNIF(QString::number(59000000 + e % 1000000)), QString(), QString(),
                           QString::fromUtf8(prefixos[r.inteiro(0, 2)]), 30 * r.inteiro(0, 2), tipo, r.chance(0.03), -1});
    diasDe.clear();
    for (qint64 k = 0; k < porEntidade; ++k) diasDe.push_back(r.inteiro(0, int(dias)));
    std::sort(diasDe.begin(), diasDe.end());
    plat::Currency aberto;
    for (const qint64 d : diasDe) {
      const plat::Currency v = montante(r, 20, 1500, 0.01);
      // A customer pays half or all of what is open on about every other register.
      if (tipo == TerceiroCliente && aberto.raw > 0 && r.chance(0.45)) {
        const plat::Currency pago = r.chance(0.5) ? aberto : plat::Currency::fromRaw(aberto.raw / 200 * 100);
        if (pago.raw > 0) {
          m.documentos.push_back(lancamento(m, m.inicio.addDays(d), e, DocRecibo, pago, r.chance(0.01)));
          aberto -= pago;
          continue;
        }
      }
      const int designacao = r.chance(0.05) ? DocNotaDebito : DocFactura;
      m.documentos.push_back(lancamento(m, m.inicio.addDays(d), e, designacao, v, r.chance(0.01)));
      if (tipo == TerceiroCliente && !m.documentos.back().anulado) aberto += v;
    }
  }
}

// The social security's documents follow the diary: a month's declaration (an invoice)
// on the day its salary is paid, and its receipt on the day of the next month's transfer.
// Their registers carry neither debit nor credit, as the program writes every register
// of the state. The first month's transfer settles a contribution of before the books:
// it has no document.
void contribuicoesDoEstado(Modelo& m) {
  int codint = 0;
  for (const TerceiroDemo& t : m.terceiros)
    if (t.entidade == ESegSocial && t.tipo == TerceiroEstado && !t.anulado) codint = t.codint;
  const auto& cal = calendario();
  const auto item = std::find_if(cal.begin(), cal.end(), [](const ItemCalendario& it) {
    return it.frequencia == ItemCalendario::Mensal && it.entidade == ESegSocial;
  });
  if (codint == 0 || item == cal.end()) return;
  const QString contaSalario = QStringLiteral("211"), conta = QString::fromLatin1(item->conta);
  const auto mesDe = [](const QDate& d) { return d.year() * 12 + d.month() - 1; };
  std::map<int, std::vector<const Movimento*>> salarios, pagamentos;
  for (const Movimento& d : m.diario) {
    if (d.anulado || d.valor.raw >= 0) continue;
    if (d.conta == contaSalario) salarios[mesDe(d.data)].push_back(&d);
    else if (d.conta == conta && d.entidade == ESegSocial) pagamentos[mesDe(d.data)].push_back(&d);
  }
  for (const auto& [mes, doMes] : salarios) {
    const auto p = pagamentos.find(mes + 1);
    for (size_t k = 0; k < doMes.size(); ++k) {
      plat::Currency v;
      if (p != pagamentos.end() && k < p->second.size()) {
        v = plat::Currency::fromRaw(-p->second[k]->valor.raw);
      } else {
        // Not paid yet: the amount the next month's transfer will carry.
        const int ano = (mes + 1) / 12;
        const double subida = std::pow(1.0 + item->aumento, ano - m.inicio.year());
        Sorteio r(m.semente, "contribuicao", {ano});
        v = montante(r, item->minimo * subida, item->maximo * subida, item->passo);
      }
      m.documentos.push_back({doMes[k]->data, codint, DocFactura, 0, v, {}, {}, true, false});
    }
  }
  for (const auto& [mes, doMes] : pagamentos) {
    if (mes - 1 < mesDe(m.inicio)) continue;
    for (const Movimento* d : doMes) {
      const plat::Currency v = plat::Currency::fromRaw(-d->valor.raw);
      m.documentos.push_back({d->data, codint, DocRecibo, 0, v, {}, {}, false, false});
    }
  }
}

void gerarTerceiros(Modelo& m, qint64 movimentos) {
  int n = 0;
  for (const TerceiroBase& t : kTerceiros) {
    const bool daLista = t.entidade >= 0 && size_t(t.entidade) < m.entidades.size();
    const Entidade* e = daLista ? &m.entidades[size_t(t.entidade)] : nullptr;
    m.terceiros.push_back({++n, e ? e->nome : QString::fromUtf8(t.nome), QString::fromUtf8(t.morada1),
                           QString::fromUtf8(t.morada2), QString::fromUtf8(t.localidade),
                           e ? e->nif : comDigitoControloNIF(QString::fromLatin1(t.nif8)), QString::fromUtf8(t.telefone),
                           QString::fromUtf8(t.email), QString::fromUtf8(t.prefixo), t.prazo, t.tipo, t.anulado,
                           daLista ? t.entidade : -1});
  }
  const QDate inicioMes(m.hoje.year(), m.hoje.month(), 1);
  for (const LancamentoBase& l : kLancamentos) {
    QDate dia;
    if (l.dias == kMeioDoMes) dia = inicioMes.addDays((m.hoje.day() - 1) / 2);
    else if (l.dias == kOntemNoMes) dia = std::max(inicioMes, m.hoje.addDays(-1));
    else {
      dia = std::max(m.inicio, m.hoje.addDays(-l.dias));
      // Nothing is booked on a day the seat is closed, but today's receipt stays today's.
      if (l.dias > 0 && sedeFechada(dia) && dia > m.inicio) dia = dia.addDays(-1);
    }
    m.documentos.push_back(lancamento(m, dia, l.entidade, l.designacao, euros(l.valor), l.anulado));
  }
  contribuicoesDoEstado(m);
  if (movimentos > 0) terceirosEscalados(m, int(std::clamp<qint64>(movimentos / 100, 0, 10000000)), movimentos);
  std::stable_sort(m.documentos.begin(), m.documentos.end(),
                   [](const DocumentoLancado& a, const DocumentoLancado& b) { return a.data < b.data; });
  for (const LancamentoBase& l : kPagos) {
    QDate dia = std::max(m.inicio, m.hoje.addDays(-l.dias));
    if (sedeFechada(dia) && dia > m.inicio) dia = dia.addDays(-1);
    if (dia >= m.hoje) continue;
    m.pagos.push_back({dia, l.entidade, l.designacao, 0, euros(l.valor), {}, {}, true, l.anulado});
  }
  std::stable_sort(m.pagos.begin(), m.pagos.end(),
                   [](const DocumentoLancado& a, const DocumentoLancado& b) { return a.data < b.data; });
  std::array<int, 11> usados{};
  porOrdemDeNumeracao(m, [&](DocumentoLancado& d) {
    if (d.designacao >= 1 && d.designacao <= 10)
      d.numero = usados[size_t(d.designacao)]++ % kMaiorNumeroDocumento + 1;
  });
}

Modelo construir(const QDate& hoje, quint64 semente, int seccoes) {
  Modelo m;
  m.hoje = hoje;
  m.inicio = QDate(hoje.year() - 2, 1, 1);
  m.semente = semente;
  m.seccoes = std::max(1, seccoes);
  m.categorias = categoriasDemo();
  m.entidades = entidadesDemo();
  const QString caixaRibeira = QStringLiteral("Caixa de Crédito da Ribeira"),
                bancoVale = QStringLiteral("Banco Comercial do Vale");
  m.contasBancarias = {
      {kContaOrdem, QStringLiteral("Conta à ordem"), caixaRibeira, QStringLiteral("1234567"), 36, 1,
       QStringLiteral("00001234567"), 1, false, 1001, 1050},
      {kContaPoupanca, QStringLiteral("Conta poupança"), caixaRibeira, QStringLiteral("7654321"), 36, 1,
       QStringLiteral("00007654321"), 2, false, 0, 0},
      {kContaVale, QStringLiteral("Conta à ordem"), bancoVale, QStringLiteral("44556677"), 45, 230,
       QStringLiteral("00044556677"), 1, false, 501, 525},
      {kContaAntiga, QStringLiteral("Conta antiga"), caixaRibeira, QStringLiteral("0987654"), 36, 12,
       QStringLiteral("00000987654"), 1, true, 0, 0},
  };
  m.aberturaCaixa = euros(250.0 * m.seccoes);
  m.aberturaOrdem = euros(4000.0 * m.seccoes);
  m.aberturaPoupanca = euros(6000.0 * m.seccoes);
  m.aberturaVale = euros(1500.0 * m.seccoes);
  m.aberturaAntiga = euros(900.0 * m.seccoes);
  for (int s = 0; s < m.seccoes; ++s) gerarSocios(m, s);

  std::vector<Evento> ev;
  for (QDate mes = m.inicio; mes <= m.hoje; mes = mes.addMonths(1))
    for (int s = 0; s < m.seccoes; ++s) planearMes(m, s, mes.year(), mes.month(), ev);
  std::sort(ev.begin(), ev.end(), [](const Evento& a, const Evento& b) {
    return std::tie(a.data, a.fase, a.seccao, a.ordem) < std::tie(b.data, b.fase, b.seccao, b.ordem);
  });

  // Where a movement was keyed twice and the copy annulled: a bar sale at a few points of
  // the books and one electricity bill.
  const qint64 dias = m.inicio.daysTo(m.hoje);
  std::vector<std::pair<QDate, Especie>> duplicar;
  for (int k = 1; k <= 5; ++k) duplicar.push_back({m.inicio.addDays(dias * k / 6), EspBar});
  duplicar.push_back({m.inicio.addDays(dias / 2), EspElectricidade});

  // The opening balances of cash and the accounts are older than the books: dated before
  // the earliest year a report's default range reaches (the years summary goes ten years
  // back, the balance variation by years eleven), so every report brings them forward and
  // none counts them as a year's movement.
  Livros livros(m);
  livros.abrir(QDate(m.hoje.year() - 12, 12, 31));
  for (size_t i = 0; i < ev.size(); ++i) {
    const Evento& e = ev[i];
    if (livros.lancar(e)) {
      for (auto& [data, especie] : duplicar)
        if (data.isValid() && especie == e.especie && e.data >= data) {
          livros.lancar(e, true);
          data = QDate();
          break;
        }
    }
    if (i + 1 == ev.size() || ev[i + 1].data != e.data) livros.fecharDia(e.data);
  }
  // Today's bar sale keyed wrongly a moment ago and annulled.
  if (!sedeFechada(m.hoje)) {
    Sorteio r(m.semente, "anulado", {m.hoje.year()});
    livros.lancar({m.hoje, Receitas, 0, 0, QStringLiteral("141"), VendaDinheiro, montante(r, 100, 900, 0.5),
                   QStringLiteral("Vendas do bar"), ItemCalendario::Caixa, 0, -1, EspBar},
                  true);
  }
  // A member's donation by transfer booked today, so today's bank movements show a
  // diary-linked one; then the transfer already ordered for the next days.
  if (diaUtil(m.hoje) && !sedeFechada(m.hoje)) {
    Sorteio r(m.semente, "donativo", {m.hoje.year()});
    livros.lancar({m.hoje, Receitas, 0, 0, QStringLiteral("15"), Recibo, montante(r, 50, 300, 5),
                   QStringLiteral("Donativo de sócio por transferência"), ItemCalendario::Banco,
                   BancoTransfRecebida, -1, EspOutra});
  }
  valorPorConfirmar(m);
  return m;
}

// A larger chart keeps the demo's accounts as parents: each diary movement goes to one of
// the sub-accounts at the foot of its account, drawn per movement.
void nasSubcontas(Modelo& m) {
  if (m.plano.size() <= planoDemo().size()) return;
  QSet<QString> pais;
  for (const ContaDemo& c : m.plano)
    if (!c.eliminada)
      for (qsizetype n = 1; n < c.codigo.size(); ++n) pais.insert(c.codigo.left(n));
  std::map<QString, std::vector<QString>> folhas;  // account -> the accounts at its foot
  for (const Movimento& d : m.diario) folhas.try_emplace(d.conta);
  for (auto& [conta, lista] : folhas)
    for (const ContaDemo& c : m.plano)
      if (!c.eliminada && c.codigo.size() > conta.size() && c.codigo.startsWith(conta) && !pais.contains(c.codigo))
        lista.push_back(c.codigo);
  for (size_t i = 0; i < m.diario.size(); ++i) {
    const std::vector<QString>& lista = folhas[m.diario[i].conta];
    if (lista.empty()) continue;
    Sorteio r(m.semente, "subconta", {qint64(i)});
    m.diario[i].conta = lista[size_t(r.inteiro(0, int(lista.size()) - 1))];
  }
}

}  // namespace

// ---- public ----

bool sedeFechada(const QDate& dia) {
  return (dia.day() == 1 && dia.month() == 1) || (dia.day() == 25 && dia.month() == 12);
}

bool diaUtil(const QDate& dia) { return dia.isValid() && dia.dayOfWeek() <= 5 && !feriado(dia); }

QString comDigitoControloNIF(const QString& oito) {
  int soma = 0;
  for (int i = 0; i < 8 && i < oito.size(); ++i) soma += oito[i].digitValue() * (9 - i);
  const int resto = soma % 11;
  const int digito = resto < 2 ? 0 : 11 - resto;
  return oito.left(8) + QString::number(digito);
}

const std::vector<TipoMovBancoDemo>& tiposMovBanco() {
  static const std::vector<TipoMovBancoDemo> t = {
      {BancoDeposito, QStringLiteral("Depósito de numerário")},
      {BancoTransfRecebida, QStringLiteral("Transferência recebida")},
      {BancoDeOutraConta, QStringLiteral("Transferência de outra conta")},
      {BancoSaldoAbertura, QStringLiteral("Saldo de abertura")},
      {BancoCheque, QStringLiteral("Cheque")},
      {BancoTransfEmitida, QStringLiteral("Transferência emitida")},
      {BancoDebitoDirecto, QStringLiteral("Débito directo")},
      {BancoParaOutraConta, QStringLiteral("Transferência para outra conta")},
  };
  return t;
}

const std::vector<BeneficiarioDemo>& beneficiariosDemo() {
  static const std::vector<BeneficiarioDemo> b = {
      {QStringLiteral("Construções Irmãos Duarte, Lda."), true},
      {QStringLiteral("Mútua Seguros do Centro, S.A."), true},
      {QStringLiteral("Águas da Ribeira, E.M."), true},
      {QStringLiteral("Casa do Desporto, Lda."), true},
      {QStringLiteral("Papelaria Central, Lda."), true},
      {QStringLiteral("Drogaria Moderna de Ribeira"), false},
  };
  return b;
}

const QStringList& tiposDocumento() {
  static const QStringList t = {QStringLiteral("Recibo"),          QStringLiteral("Factura"),
                                QStringLiteral("Venda a Dinheiro"), QStringLiteral("Nota de Débito"),
                                QStringLiteral("Nota de Crédito"),  QStringLiteral("Talão"),
                                QStringLiteral("Transferência Bancária")};
  return t;
}

const std::vector<ItemCalendario>& calendario() {
  using I = ItemCalendario;
  static const std::vector<ItemCalendario> c = {
      // Monthly, through the bank on a working day.
      {"211", Transferencia, "Vencimento do funcionário - %m", I::Mensal, 0, 24, 31, I::Util, 712.4, 712.4, 0.01,
       0.035, I::Banco, BancoTransfEmitida, 0, -1},
      {"212", Transferencia, "Segurança social - %m", I::Mensal, 0, 10, 20, I::Util, 278.15, 278.15, 0.01, 0.035,
       I::Banco, BancoTransfEmitida, 0, ESegSocial},
      {"23", Factura, "Electricidade - %m", I::Mensal, 0, 15, 25, I::Util, 85, 210, 0.01, 0, I::Banco,
       BancoDebitoDirecto, 0, EElectricidade},
      {"24", Factura, "Água - %m", I::Mensal, 0, 5, 15, I::Util, 22, 68, 0.01, 0, I::Banco, BancoDebitoDirecto, 0,
       EAguas},
      {"26", Factura, "Telefone e internet - %m", I::Mensal, 0, 18, 28, I::Util, 39.9, 44.9, 0.01, 0, I::Banco,
       BancoDebitoDirecto, 0, ETelefone},
      // Yearly, in their month.
      {"213", Factura, "Seguro anual de acidentes de trabalho", I::Anual, 1, 5, 25, I::Util, 380, 520, 0.01, 0,
       I::Banco, BancoTransfEmitida, 0, ESeguradora},
      {"121", Transferencia, "Subsídio anual da Câmara Municipal", I::Anual, 4, 1, 30, I::Util, 2500, 4000, 250, 0,
       I::Banco, BancoTransfRecebida, 0, ECamara},
      {"133", VendaDinheiro, "Arraial dos Santos Populares", I::Anual, 6, 12, 24, I::Sabado, 900, 2200, 0.5, 0,
       I::Caixa, 0, 0, -1},
      {"1321", Recibo, "Inscrições no Torneio de Verão", I::Anual, 7, 1, 20, I::Sabado, 180, 420, 10, 0, I::Caixa,
       0, 0, -1},
      {"131", VendaDinheiro, "Receitas da festa anual", I::Anual, 8, 1, 31, I::Sabado, 1200, 2800, 0.5, 0,
       I::Caixa, 0, 0, -1},
      {"252", Factura, "Equipamentos de jogo para a época", I::Anual, 9, 1, 30, I::Util, 350, 900, 0.01, 0,
       I::Banco, BancoTransfEmitida, 0, EDesporto},
      {"122", Transferencia, "Subsídio da Junta de Freguesia", I::Anual, 10, 1, 31, I::Util, 500, 900, 50, 0,
       I::Banco, BancoTransfRecebida, 0, EJunta},
      {"123", Transferencia, "Apoio ao desporto federado", I::Anual, 11, 1, 30, I::Util, 800, 1500, 50, 0,
       I::Banco, BancoTransfRecebida, 0, EAssociacao},
      {"1322", Recibo, "Inscrições no Torneio de Natal", I::Anual, 12, 5, 20, I::Sabado, 200, 480, 10, 0,
       I::Caixa, 0, 0, -1},
      // Now and then.
      {"142", VendaDinheiro, "Refeições ligeiras", I::Ocasional, 0, 1, 31, I::Sabado, 25, 160, 0.5, 0, I::Caixa, 0,
       2.5, -1},
      {"15", Recibo, "Donativo de sócio", I::Ocasional, 0, 1, 31, I::Aberto, 20, 150, 5, 0, I::Caixa, 0, 0.3, -1},
      {"222", Factura, "Compras para o bar", I::Ocasional, 0, 1, 31, I::Util, 60, 220, 0.01, 0,
       I::CaixaSePossivel, BancoTransfEmitida, 4.3, EBebidas},
      {"221", Talao, "Material de escritório", I::Ocasional, 0, 1, 31, I::Util, 4, 45, 0.01, 0, I::CaixaSePossivel,
       BancoTransfEmitida, 1, EPapelaria},
      {"223", Talao, "Material de limpeza", I::Ocasional, 0, 1, 31, I::Util, 8, 45, 0.01, 0, I::CaixaSePossivel,
       BancoTransfEmitida, 1.2, EDrogaria},
      {"251", Factura, "Bolas e redes", I::Ocasional, 0, 1, 31, I::Util, 35, 180, 0.01, 0, I::CaixaSePossivel,
       BancoTransfEmitida, 0.25, EDesporto},
      {"253", Factura, "Material de ginásio", I::Ocasional, 0, 1, 31, I::Util, 40, 300, 0.01, 0, I::Banco,
       BancoTransfEmitida, 0.15, EDesporto},
      {"27", Factura, "Conservação das instalações", I::Ocasional, 0, 1, 31, I::Util, 60, 850, 0.01, 0, I::Banco,
       BancoTransfEmitida, 0.3, EConstrucoes},
  };
  return c;
}

}  // namespace dataset

namespace dataset {

Modelo construirModelo(const QDate& hoje, qint64 movimentos, quint64 semente, qint64 contas) {
  int seccoes = 1;
  Modelo m;
  if (movimentos > 0) {
    m = construir(hoje, semente, 1);
    const qint64 porSeccao = std::max<qint64>(1, qint64(m.diario.size()));
    seccoes = int(std::clamp<qint64>((movimentos + porSeccao / 2) / porSeccao, 1, 100000));
  }
  if (seccoes > 1 || movimentos <= 0) m = construir(hoje, semente, seccoes);
  gerarTerceiros(m, movimentos);
  m.plano = planoEmEscala(contas);
  nasSubcontas(m);
  return m;
}

std::array<int, 11> proximosNumeros(const Modelo& m) {
  std::array<int, 11> ultimo{};
  porOrdemDeNumeracao(m, [&](const DocumentoLancado& d) {
    if (d.designacao >= 1 && d.designacao <= 10) ultimo[size_t(d.designacao)] = d.numero;
  });
  std::array<int, 11> proximo{};
  for (size_t k = 1; k < proximo.size(); ++k) proximo[k] = ultimo[k] % kMaiorNumeroDocumento + 1;
  return proximo;
}

const QStringList& designacoesDocumentos() {
  static const QStringList d = {QStringLiteral("Recibo"), QStringLiteral("Factura"), QStringLiteral("Nota de Débito"),
                                QStringLiteral("Nota de Crédito"), QStringLiteral("Venda a Dinheiro")};
  return d;
}

const QStringList& modosPagamento() {
  static const QStringList p = {QStringLiteral("Numerário"), QStringLiteral("Cheque"),
                                QStringLiteral("Transferência"), QStringLiteral("Multibanco")};
  return p;
}

}  // namespace dataset
