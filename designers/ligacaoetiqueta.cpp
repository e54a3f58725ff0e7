/*
 * Binds label designs to the entity and asset data files and turns their records into cards in a
 * print spool. For a test page, the binding's function makes a list of field values from each
 * record that prints, a stepper gives each card its corner and page, and the card's elements go to
 * the spool in drawing order, with captions replaced by field values. The position of a value in
 * that list is its kind number, so the kind lists, the bar code indexes and the functions that
 * fill the values must change together.
 */
#include "designers/ligacaoetiqueta.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

#include "assets/ficheiros/imoveis.h"
#include "common/teclas.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/programfolder.h"
#include "platform/recordfile.h"
#include "platform/recordscan.h"
#include "platform/ui.h"
#include "printing/cabecalho.h"
#include "printing/impressao.h"
#include "printing/spool.h"
#include "printing/spoollistagem.h"
#include "printing/vabvx.h"
#include "terceiros/ficheiros/entidadesficheiros.h"
#include "platform/errosistema.h"

namespace desenho {

namespace {

constexpr double kBranco = 16777215;

// Cuts spaces at the end only; leading spaces and other white space stay, and a text of nothing
// but spaces becomes empty.
QString semBrancosFinais(QString t) {
  qsizetype n = t.size();
  while (n > 0 && t.at(n - 1) == u' ') --n;
  t.truncate(n);
  return t;
}

// 6 to 30 by 1, 32 to 100 by 2, 110 to 1000 by 10; `repetidos` starts the last two runs at
// 30 and 100, as the entity designer's list always had them.
QStringList listaTamanhos(bool repetidos) {
  QStringList t;
  for (int i = 6; i <= 30; ++i) t << QString::number(i);
  for (int i = repetidos ? 30 : 32; i <= 100; i += 2) t << QString::number(i);
  for (int i = repetidos ? 100 : 110; i <= 1000; i += 10) t << QString::number(i);
  return t;
}

QString data(const QDateTime& agora) { return agora.date().toString(QStringLiteral("dd-MM-yyyy")); }
QString hora(const QDateTime& agora) { return agora.time().toString(QStringLiteral("HH:mm")); }

}  // namespace

const LigacaoEtiqueta& LigacaoEntidades() {
  // Built on the first call and kept for the whole run, so callers may hold the reference.
  static const LigacaoEtiqueta l = [] {
    LigacaoEtiqueta r;
    r.janela = QStringLiteral("EntDef");
    r.ficheiroDados = QStringLiteral("RecEnt.db_");
    // The order is the one CamposEntidade fills: "Código" is 2, the EAN-8 bars 18 and the EAN-13
    // bars 19. A kind put in the middle shifts every later number, and captions already saved in
    // designs would then name other fields.
    r.tipos = QStringList{"Imagem do Ficheiro", "Texto Fixo", "Código", "Prefixo", "Nome", "Morada 1", "Morada 2",
                          "Localidade", "Contribuinte", "Telefone 1", "Telefone 2", "Telemóvel", "Fax", "Email",
                          "Ano Actual", "Ano Seguinte", "Data", "Hora", "Cód.Barras EAN-8", "Cód.Barras EAN-13"};
    r.tamanhos = listaTamanhos(true);
    r.tipoEAN8 = 18;
    r.tipoEAN13 = 19;
    r.comprimentoRegisto = terceiros::kRegRecEnt.length();
    r.campos = [](const char* p, const QDateTime& agora) -> std::optional<CamposRegisto> {
      const terceiros::RegRecEnt e = terceiros::kRegRecEnt.decode(p);
      if (!e.activa() || e.codint <= 0) return std::nullopt;
      return CamposEntidade(e, agora);
    };
    return r;
  }();
  return l;
}

const LigacaoEtiqueta& LigacaoImoveis() {
  static const LigacaoEtiqueta l = [] {
    LigacaoEtiqueta r;
    r.janela = QStringLiteral("ImbDef");
    r.ficheiroDados = QStringLiteral("IMBBas.db_");
    // Same rule as for the entities, in step with CamposImovel: the bars are the last two entries,
    // 11 and 12.
    r.tipos = QStringList{"Imagem do Ficheiro", "Texto Fixo", "Código", "Designação", "Data Aquisição", "Duração",
                          "P.Compra", "Ano Actual", "Ano Seguinte", "Data", "Hora", "Cód.Barras EAN-8",
                          "Cód.Barras EAN-13"};
    r.tamanhos = listaTamanhos(false);
    r.tipoEAN8 = 11;
    r.tipoEAN13 = 12;
    r.comprimentoRegisto = imobilizado::kRegImovel.length();
    r.campos = [](const char* p, const QDateTime& agora) -> std::optional<CamposRegisto> {
      const imobilizado::RegImovel i = imobilizado::kRegImovel.decode(p);
      if (i.Estado != imobilizado::EstadoActivo || i.Numero < 1) return std::nullopt;
      return CamposImovel(i, agora);
    };
    return r;
  }();
  return l;
}

std::vector<CamposRegisto> RegistosTeste(const LigacaoEtiqueta& l, const QDateTime& agora, QString* erro) {
  std::vector<CamposRegisto> out;
  // A missing file returns before `erro` is touched, so the caller sees no records and no failure.
  if (!l.campos || l.comprimentoRegisto <= 0 || !QFileInfo::exists(plat::resolvePath(l.ficheiroDados))) return out;
  const plat::RecordView v(l.ficheiroDados, l.comprimentoRegisto);
  const bool lido = v.forEach([&](qint64, const char* p) {
    // A record that prints no card is skipped here and so takes no place in the grid.
    if (std::optional<CamposRegisto> c = l.campos(p, agora)) out.push_back(std::move(*c));
  });
  if (!lido) {
    QFile f(plat::resolvePath(l.ficheiroDados));
    // The file is opened again just to find the reason: if it opens now, the reading broke off
    // part way and a general text is given, otherwise the system's own reason is used.
    const QString razao =
        f.open(QIODevice::ReadOnly) ? QStringLiteral("O ficheiro não pode ser lido até ao fim.") : plat::razaoFicheiro(f);
    if (erro) *erro = plat::readFailureText(l.ficheiroDados, razao);
    // Records read before the failure are dropped, so a partial file never passes for a complete
    // one.
    out.clear();
  }
  return out;
}

CamposRegisto CamposEntidade(const terceiros::RegRecEnt& e, const QDateTime& agora) {
  const QString codigo = semBrancosFinais(e.Codigo);
  // The two empty texts stand for kinds 0 and 1, which have no field, and keep the indexes equal
  // to the kind numbers.
  return {{},
          {},
          codigo,
          semBrancosFinais(e.Prefixo),
          semBrancosFinais(e.Nome),
          semBrancosFinais(e.Morada1),
          semBrancosFinais(e.Morada2),
          semBrancosFinais(e.Localidade),
          semBrancosFinais(e.Contribuinte),
          semBrancosFinais(e.Telefone1),
          semBrancosFinais(e.Telefone2),
          semBrancosFinais(e.Telemovel),
          semBrancosFinais(e.Fax),
          semBrancosFinais(e.Email),
          QString::number(agora.date().year()),
          QString::number(agora.date().year() + 1),
          data(agora),
          hora(agora),
          impressao::DigitoControloEAN8(codigo),
          impressao::DigitoControloEAN13(codigo)};
}

CamposRegisto CamposImovel(const imobilizado::RegImovel& i, const QDateTime& agora) {
  const QString numero = QString::number(i.Numero);
  QString aquisicao = semBrancosFinais(i.DataAquisicao);
  int y = 0, m = 0, d = 0;
  // A date that parses is put into the common form; one that does not is printed as it is stored.
  if (plat::parseDateText(aquisicao, y, m, d)) aquisicao = plat::composeDateText(y, m, d);
  // The printed code has at least four digits, so 37 gives "0037" and 12345 stays whole. The bar
  // codes further down are made from the unpadded "37".
  return {{},
          {},
          i.Numero >= 0 ? QStringLiteral("%1").arg(i.Numero, 4, 10, QChar(u'0')) : numero,
          semBrancosFinais(i.Descricao),
          aquisicao,
          QString::number(i.Duracao),
          plat::FormatCurrency(i.Valor),
          QString::number(agora.date().year()),
          QString::number(agora.date().year() + 1),
          data(agora),
          hora(agora),
          impressao::DigitoControloEAN8(numero),
          impressao::DigitoControloEAN13(numero)};
}

ValorItem ValorDoItem(const LigacaoEtiqueta& l, const QString& legenda, const CamposRegisto& campos) {
  const QString texto = semBrancosFinais(legenda);
  if (!texto.startsWith(QLatin1String("CD"))) return {texto, {}};
  // The number that its last two characters read as (blanks before it skipped) names a field
  // of the list; a text whose end reads as no field's number prints as it reads.
  const QString fim = texto.right(2);
  qsizetype i = 0;
  while (i < fim.size() && fim.at(i) == u' ') ++i;
  int k = -1;
  // k stays -1 until a digit is met, and the max makes the first digit count from 0: "CD12" goes
  // from -1 to 1 to 12. "CD 7" skips the blank and gives 7, while a bare "CD" has no digit and
  // stays at -1.
  for (; i < fim.size() && fim.at(i) >= u'0' && fim.at(i) <= u'9'; ++i) k = std::max(k, 0) * 10 + (fim.at(i).unicode() - u'0');
  // Tested against both the kind list and the values at hand, so the index used below is in range
  // even when the two differ in length.
  if (k < 2 || k >= l.tipos.size() || size_t(k) >= campos.size()) return {texto, {}};
  QString comando;
  if (k == l.tipoEAN13) comando = QStringLiteral("CodBar");
  else if (k == l.tipoEAN8) comando = QStringLiteral("CodBar8");
  return {campos[size_t(k)], comando};
}

DesenhoCartao DesenhoDeRegistos(const std::vector<RegItemEtiqueta>& registos) {
  DesenhoCartao d;
  for (const RegItemEtiqueta& r : registos) {
    // A later card record replaces an earlier one whole; the grid is taken from the survivor after
    // the loop.
    if (r.Tipo == QLatin1String("MED")) d.cartao = r;
    else if (r.Tipo == QLatin1String("TEXTO") || r.Tipo == QLatin1String("FOTO")) d.itens.push_back(r);
  }
  const RegItemEtiqueta& c = d.cartao;
  // Filled by position, in the member order of GrelhaCartoes. Six of the values are doubles, so
  // two swapped measures would still compile.
  d.grelha = {c.top, c.Left, c.DistVert, c.DistHor, c.Height, c.Width, c.NcardH, c.NcardV};
  return d;
}

PassoCartoes::PassoCartoes(const GrelhaCartoes& g) : g_(g) {}
double PassoCartoes::x() const { return g_.esquerda + xo_; }
double PassoCartoes::y() const { return g_.topo + yo_; }
int PassoCartoes::pagina() const { return pagina_; }

// Counts of 0 or less end the row (and the page) after every card.
void PassoCartoes::avancar() {
  // With 2 cards across, 3 down, cards 8 cm wide and gaps of 0.5 cm, the offset across goes 0, 8.5
  // and back to 0 on the next row. The third full row then ends the page, so the seventh card
  // starts page 2.
  xo_ += g_.largura + g_.distHor;
  if (++coluna_ >= g_.porLinha) {
    yo_ += g_.altura + g_.distVert;
    xo_ = 0;
    coluna_ = 0;
    ++linha_;
  }
  // Tested after every card: with no rows down a page each card stands alone on its page.
  if (linha_ >= g_.porColuna) {
    xo_ = yo_ = 0;
    coluna_ = linha_ = 0;
    ++pagina_;
  }
}

void EscreverCartao(const LigacaoEtiqueta& l, const DesenhoCartao& d, const CamposRegisto& campos, double x,
                    double y, int pagina, const QString& spool, bool fotosCabecalho) {
  // Checked before the narrowing to 16 bits and before anything is written, so a card with a page
  // out of range leaves no elements behind.
  if (pagina < 1 || pagina > 32767)
    throw std::overflow_error(QStringLiteral("A página %1 não cabe numa listagem.").arg(pagina).toStdString());
  const qint16 p = qint16(pagina);
  const QString arial = QStringLiteral("Arial");
  // The background and border take the size from the grid, not from the card record.
  const double X2 = x + d.grelha.largura, Y2 = y + d.grelha.altura;
  const QString fundo = semBrancosFinais(d.cartao.ToolTipText);
  // Written before the border and the items because the order of writing is the stacking order.
  // The corners are passed as left, right, bottom, top.
  if (!fundo.isEmpty())
    impressao::GravarElemento({}, 2, x, X2, Y2, y, kBranco, kBranco, kBranco, arial, 10, 0, 0, 0, 0, 0, p, spool, fundo);
  if (d.cartao.BorderStyle == -1)
    impressao::GravarElemento({}, 2, x, X2, Y2, y, kBranco, kBranco, d.cartao.BorderColor, arial, 10, 0, 0, 0, -1, -1, p, spool,
                   {});
  for (const RegItemEtiqueta& r : d.itens) {
    const double x1 = x + r.Left, x2 = x + r.Left + r.Width;
    const double y1 = y + r.top, y2 = y + r.top + r.Height;
    const QString tipo = semBrancosFinais(r.Tipo);
    if (tipo == QLatin1String("FOTO")) {
      const QString tag = semBrancosFinais(r.Tag);
      if (tag == QLatin1String("F0") || (fotosCabecalho && tag == QLatin1String("F2")))
        impressao::GravarElemento({}, 2, x1, x2, y2, y1, kBranco, kBranco, kBranco, arial, 10, 0, 0, 0, -1, 0, p, spool,
                       semBrancosFinais(r.ToolTipText));
    } else if (tipo == QLatin1String("TEXTO")) {
      // The try covers the size conversion alone, so an overflow_error thrown while writing the
      // element still reaches the caller.
      qint16 tamanho;
      try {
        tamanho = impressao::TamanhoFonteCabecalho(r.FontSize);
      } catch (const std::overflow_error&) {
        continue;  // a size no font has: that item only is left out
      }
      const ValorItem v = ValorDoItem(l, r.Texto, campos);
      // Flags are brought to -1 or 0 whatever non-zero value the record holds, and the font name
      // is cut to the 50 characters of its field before its blanks go.
      impressao::GravarElemento(v.texto, r.Alinhamento, x1, x2, y2, y1, r.ForeColor, r.Backcolor, r.BorderColor,
                     semBrancosFinais(r.FontName.left(50)), tamanho, r.FontBold ? -1 : 0, r.FontItalic ? -1 : 0,
                     r.FontUnderline ? -1 : 0, r.BackStile != 0 ? -1 : 0, r.BorderStyle != 0 ? -1 : 0, p, spool,
                     v.comando);
    }
  }
}

bool MostrarPaginaTeste(const LigacaoEtiqueta& l, const DesenhoCartao& d, const QDateTime& agora) {
  comum::CursorEspera();
  QString erroLeitura;
  const std::vector<CamposRegisto> registos =
      RegistosTeste(l, agora, &erroLeitura);
  // The wait cursor is lifted while the message is up and put back after it, because the run goes
  // on with an empty list.
  if (!erroLeitura.isEmpty()) {
    comum::CursorNormal();
    plat::MsgBox(erroLeitura, plat::vbExclamation);
    comum::CursorEspera();
  }
  // Multiplied in 64 bits so that large counts cannot overflow; a negative count is taken as 0.
  const qint64 maximo = qint64(std::max(0, d.grelha.porLinha)) * qint64(std::max(0, d.grelha.porColuna));
  impressao::SpoolListagem spool;
  int ultimaPagina = 1;
  try {
    spool = impressao::SpoolListagem::novo();
    PassoCartoes passo(d.grelha);
    qint64 postos = 0;
    for (const CamposRegisto& campos : registos) {
      EscreverCartao(l, d, campos, passo.x(), passo.y(), passo.pagina(), spool);
      // Taken before the step, because stepping on from the last card of a full page already moves
      // to the next one.
      ultimaPagina = passo.pagina();
      passo.avancar();
      // Counted after the card is written: for a 2 by 3 grid it stops at 6, and for a limit of 0
      // the first card is still printed.
      if (++postos >= maximo) break;
    }
    // Inside the try, so a failure in finishing the spool is handled like a failed write and the
    // preview does not open.
    impressao::ConcluirSpoolEscrita();
  } catch (const std::exception& e) {
    comum::CursorNormal();
    spool.falhou(e);
    return false;
  }
  QList<qint16> paginas;
  for (int p = 1; p <= ultimaPagina; ++p) paginas << qint16(p);
  impressao::VaBvx::Abrir(spool, paginas, QString(), 0);
  comum::CursorNormal();
  return true;
}

}  // namespace desenho
