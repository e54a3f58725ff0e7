#pragma once
// What the two label designers (entities and assets) do apart: their data file, their kind
// and size lists and how a data-field item takes its text from one record; and what they
// share with the label print runs: the card-grid stepper and the elements of one card.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "designers/ficheiroetiqueta.h"

namespace terceiros { struct RegRecEnt; }
namespace imobilizado { struct RegImovel; }

namespace desenho {

// What an item prints for one record: its text and its spool command ("" a text cell,
// "CodBar" EAN-13 bars, "CodBar8" EAN-8 bars).
struct ValorItem {
  QString texto;
  QString comando;
};

// One record of a data file as the items read it: its values by kind number (index 2 and
// up; 0 and 1 unused), taken once per record at a fixed clock.
using CamposRegisto = std::vector<QString>;

struct LigacaoEtiqueta {
  QString janela;         // "EntDef", "ImbDef"
  QString ficheiroDados;  // "RecEnt.db_", "IMBBas.db_"
  QStringList tipos;      // the kind list: 0 a picture, 1 a fixed text, k >= 2 the field "CD" + k
  QStringList tamanhos;   // the size list, as the texts of whole points
  int tipoEAN8 = 0;       // the kinds printed as bars
  int tipoEAN13 = 0;
  int comprimentoRegisto = 0;  // bytes of one record of the data file
  // The field values of one record of the data file at `agora`, or nothing when it prints
  // no card (an annulled entity or a written-off asset, or a number not above 0).
  std::function<std::optional<CamposRegisto>(const char* registo, const QDateTime& agora)> campos;
};

const LigacaoEtiqueta& LigacaoEntidades();  // `EntDef`
const LigacaoEtiqueta& LigacaoImoveis();    // `ImbDef`

// The records a test page fills, in file order, read in one go, as their field values at
// `agora`. A missing file gives none and is not created; a file that cannot be read gives
// none and its reason in `erro`.
std::vector<CamposRegisto> RegistosTeste(const LigacaoEtiqueta& l, const QDateTime& agora, QString* erro);

CamposRegisto CamposEntidade(const terceiros::RegRecEnt& e, const QDateTime& agora);
CamposRegisto CamposImovel(const imobilizado::RegImovel& i, const QDateTime& agora);

// The text and command of an item whose caption is `legenda`, for one record: a caption
// not starting with "CD" is a fixed text; "CD" + a known code gives the field; an unknown
// code prints its own caption with no command.
ValorItem ValorDoItem(const LigacaoEtiqueta& l, const QString& legenda, const CamposRegisto& campos);

// The page grid of a design, in centimetres; the counts across and down.
struct GrelhaCartoes {
  double topo = 0, esquerda = 0;        // first card from the paper's top and left edges
  double distVert = 0, distHor = 0;     // gaps between cards
  double altura = 0, largura = 0;       // the card
  int porLinha = 0, porColuna = 0;      // cards across, cards down
};

// Walks the card places: across, then down, then onto the next page (a page with no
// rows down holds one card).
class PassoCartoes {
 public:
  explicit PassoCartoes(const GrelhaCartoes& g);
  double x() const;     // the current card's top-left corner on the page
  double y() const;
  int pagina() const;   // from 1
  void avancar();

 private:
  GrelhaCartoes g_;
  double xo_ = 0, yo_ = 0;
  int coluna_ = 0, linha_ = 0, pagina_ = 1;
};

// A design as the window holds it: the card record ("MED": BorderStyle -1 and BorderColor
// for the card border, ToolTipText the background picture) and the items in stacking order
// (hidden ones too), with the page grid of the page panel, whose card size is the one the
// cards are placed and drawn with.
struct DesenhoCartao {
  RegItemEtiqueta cartao;
  std::vector<RegItemEtiqueta> itens;
  GrelhaCartoes grelha;
};

// The card of a design's records: the last "MED" record with its page grid (none leaves
// every measure 0), and the "TEXTO" and "FOTO" records in order.
DesenhoCartao DesenhoDeRegistos(const std::vector<RegItemEtiqueta>& registos);

// Writes one card at (x, y) on `pagina` of `spool`: background picture, border, then every
// item in order (pictures only with Tag "F0", and "F2" too with `fotosCabecalho`, as the
// print runs draw them), the texts from `campos`. A text whose font size no 16-bit number
// holds is left out. Throws as GravarElemento does, and std::overflow_error for a page
// beyond 32767.
void EscreverCartao(const LigacaoEtiqueta& l, const DesenhoCartao& d, const CamposRegisto& campos, double x,
                    double y, int pagina, const QString& spool, bool fotosCabecalho = false);

// "Ver Teste": one page of cards filled with the binding's records read at `agora`, as a
// new spool; true when the preview opened (its page list "1" up to the last page holding a
// card). It stops after cards across x cards down, or after the first card when either
// count is 0 or less. A data file that cannot be read is told and the page opens empty; a
// spool that cannot be written is told to the user and deleted: false.
bool MostrarPaginaTeste(const LigacaoEtiqueta& l, const DesenhoCartao& d, const QDateTime& agora);

}  // namespace desenho
