#pragma once
// The one printer of issued documents: one to five titled copies of a document, one per
// A4 sheet or two per sheet, each under the designed header "reccab.inf", with the
// addressee block, the document's data, its lines, the totals, the VAT summary by rate,
// the total in words and the signature line. The document form and the period view print
// what they show; the list of issued documents reprints a stored document.
#include <QString>

#include <vector>

#include "controls/txt/txt.h"
#include "documents/ficheiros/documentosficheiros.h"
#include "printing/envio.h"

namespace documentos {

// A line as printed: its value, discounts and rate drawn as the grid draws them, `total` its
// last cell, `liquido` the amount after discounts that the VAT summary adds up. Each amount
// counts as its text shows it (rounded to the cent); a line whose value shows 0 prints its
// description only.
struct LinhaDocImpressa {
  QString descricao;
  double preco = 0, desc1 = 0, desc2 = 0, iva = 0;
  double total = 0, liquido = 0;
};

struct DocumentoImpresso {
  QString prefixo, nome, morada1, morada2, localidade;
  QString assistente, codigo, contribuinte, condicoes, data;
  QString designacao;  // trailing blanks removed
  QString numero;
  std::vector<LinhaDocImpressa> linhas;
  double totIliq = 0, totDesc = 0, totLiq = 0, totIva = 0, totDoc = 0;
};

// The document form and the period view print what they show; the list of issued
// documents reprints from the files. The two differ only in the depth of the table
// (37 rows on A-4 either way; 5 or 4 on A-5).
enum class OrigemImpressaoDoc { Janela, Ficheiros };

struct OpcoesImpressaoDocumento {
  bool a4 = true;  // a model neither A-4 nor A-5 prints A-4
  int vias = 1;    // 1..5; past 5 keeps the fifth title
  OrigemImpressaoDoc origem = OrigemImpressaoDoc::Janela;
};

// Writes the copies into a new spool; tells the user and returns ok false on failure.
impressao::ResultadoListagem EscreverDocumento(const DocumentoImpresso& doc, const OpcoesImpressaoDocumento& opcoes);

// Hands a written document on: to the preview, titled `titulo` (empty: the preview's own
// title; the period view gives "Visualizar " and the designation), or to the printer.
void EnviarDocumento(const impressao::ResultadoListagem& res, bool previsualizar, const QString& titulo = {});

// A stored document as the reprint prints it: header n of "Rec_Cab.db_" (nothing for a
// number below 1), its designation, its lines (the last cell the stored line total), the
// date as "dd-mm-yyyy". Empty when read, else the file and the reason.
QString DocumentoGuardado(qint32 n, DocumentoImpresso& doc);

// A stored line as printed, its last cell `ultima`: the reprint prints the line's total, the
// period view the amount after discounts its grid shows there.
LinhaDocImpressa LinhaGuardada(const RegRecLin& r, double ultima);

// A text without its trailing blanks.
QString SemBrancosFinais(QString t);

// The texts a document window shows (the form and the period view name their fields alike:
// Txt3, NomeCli, MoraCli1, MoraCli2, LocaCli, Txt1, CodCli, Contrib, Txt2, Data), with the
// designation (trailing blanks removed here) and the number the window holds.
template <class Janela>
DocumentoImpresso CabecalhoDaJanela(const Janela& j, const QString& designacao, const QString& numero) {
  DocumentoImpresso d;
  d.prefixo = j.Txt3->Texto();
  d.nome = j.NomeCli->Texto();
  d.morada1 = j.MoraCli1->Texto();
  d.morada2 = j.MoraCli2->Texto();
  d.localidade = j.LocaCli->Texto();
  d.assistente = j.Txt1->Texto();
  d.codigo = j.CodCli->Texto();
  d.contribuinte = j.Contrib->Texto();
  d.condicoes = j.Txt2->Texto();
  d.data = j.Data->Texto();
  d.designacao = SemBrancosFinais(designacao);
  d.numero = numero;
  return d;
}

// The window's print: the copies of `doc` on the model and copies chosen, to the preview
// (titled `titulo`, empty for the preview's own) or the printer. False when the print
// failed (the user has been told why).
bool ImprimirDocumentoDaJanela(const DocumentoImpresso& doc, bool a4, int vias, bool previsualizar,
                               const QString& titulo = {});

}  // namespace documentos
