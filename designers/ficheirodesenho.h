#pragma once
// Design files: the header designs (472-byte records) and, on the same code, the label
// designs (572-byte records). A design is rewritten whole on every save.
#include <QByteArray>
#include <QtGlobal>
#include <QString>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "printing/cabecalho.h"

namespace desenho {

// The writer of a design file of any record layout: ONE record buffer for the whole file,
// all zero at first. Each record sets only the fields its kind writes and then adds the
// whole buffer, so a field its kind leaves alone repeats the record written before (zero
// bytes when no record set it yet).
template <class L>
class EscritorDesenho {
 public:
  explicit EscritorDesenho(const L& layout)
      : layout_(layout), buffer_(layout.length(), '\0'), novo_(layout.length(), '\0') {}

  // Sets the fields named in `campos` from `registo` (texts cut to their width). Every
  // name must be one of the layout's.
  void definir(const typename L::Record& registo, std::initializer_list<const char*> campos) {
    layout_.encode(registo, novo_.data());
    size_t achados = 0;
    for (const plat::FieldInfo& f : layout_.fields())
      for (const char* c : campos)
        if (std::strcmp(c, f.name) == 0) {
          std::memcpy(buffer_.data() + f.offset, novo_.constData() + f.offset, size_t(f.width));
          ++achados;
        }
    Q_ASSERT(achados == campos.size());
  }
  // Adds the buffer as the next record.
  void acrescentar() { bytes_ += buffer_; }
  void escrever(const typename L::Record& registo, std::initializer_list<const char*> campos) {
    definir(registo, campos);
    acrescentar();
  }

  const QByteArray& bytes() const { return bytes_; }

 private:
  L layout_;
  QByteArray buffer_;
  QByteArray novo_;
  QByteArray bytes_;
};

// ---- Header designs -----------------------------------------------------------------
//
// A design as the designer holds it: the frame record first ("MED": Height, Width,
// BorderStyle -1 or 0, BorderColor, ToolTipText the background picture), then one record
// per element in stacking order, rearmost first: a text ("TEXTO", Nreg its XCampo index,
// every field of the label) or a picture ("FOTO", Nreg its Foto index, Height, Width,
// Left, top, Tag, Visible, ToolTipText its file).

// The bytes of the design file: per record only the fields of its kind, the rest carried
// from the record before. The frame is written with Left, top, Nreg and Visible 0; a
// picture with "Arial" and 10; a text's BorderColor only when it has a border
// (BorderStyle not 0); DistVert, DistHor, NcardH and NcardV are 0 in every record. A
// record of any other kind is left out. Texts longer than their field are cut.
QByteArray BytesDesenhoCabecalho(const std::vector<impressao::RegItemCabecalho>& registos);

// The records as a save writes them and a reader then finds them: what the preview prints.
std::vector<impressao::RegItemCabecalho> RegistosComoGravados(const std::vector<impressao::RegItemCabecalho>& registos);

// Writes the design file `caminho` (a bare name in the program folder, or a path) through
// a temporary file and a rename, so a failed save leaves the old file as it was. False
// with the system's reason in `erro`; the window shows plat::writeFailureText with it.
bool GravarDesenhoCabecalho(const QString& caminho, const std::vector<impressao::RegItemCabecalho>& registos,
                            QString* erro = nullptr);

// The bytes of a design file; a missing file gives none and is not created. False, with
// the reason in `erro` (when given), for a file that exists but cannot be read.
bool LerBytesDesenho(const QString& caminho, QByteArray& bytes, QString* erro);

// Every whole record of `bytes`, decoded by `layout`; a short tail is no record.
template <class R, class L>
std::vector<R> DescodificarRegistos(const L& layout, const QByteArray& bytes) {
  const int n = layout.length();
  std::vector<R> out;
  for (qsizetype p = 0; p + n <= bytes.size(); p += n) out.push_back(layout.decode(bytes.constData() + p));
  return out;
}

// The records of a header design in file order, texts without trailing blanks; a missing
// file gives none and is not created. `erro` (when given) gets the reason of a file that
// exists but cannot be read (then no records).
std::vector<impressao::RegItemCabecalho> LerDesenhoCabecalho(const QString& caminho, QString* erro = nullptr);

// Whether a load puts the element on the surface: it lies inside a frame of `altura` by
// `largura` cm. Left and top must not be negative; a text may reach 0.1 cm past the
// right and bottom edges, a picture not at all. The ends are summed in single precision,
// as the design surface holds them, so an element flush with an edge stays. A position or
// frame size that is no number (NaN) keeps nothing; a record neither "TEXTO" nor "FOTO"
// is never kept.
bool ElementoCabeNaMoldura(const impressao::RegItemCabecalho& elemento, double altura, double largura);

// What a load of the records puts on the surface, in the order the window applies it:
// each frame record sets the frame fields (Txt1 Height, Txt2 Width, ChBx7 ticked when
// BorderStyle is not 0, Txt4 BorderColor, Txt5 ToolTipText) and every element is measured
// against the frame the fields hold when it is read: the last frame record before it, or
// `alturaInicial` and `larguraInicial` (the window's fields before the load) when none came yet.
// Elements kept come in file order, which is the stacking order (rearmost first).
struct CargaDesenho {
  bool temMoldura = false;             // the file had a frame record
  impressao::RegItemCabecalho moldura;            // the last one
  std::vector<impressao::RegItemCabecalho> elementos;
};
CargaDesenho CarregarDesenhoCabecalho(const std::vector<impressao::RegItemCabecalho>& registos, double alturaInicial,
                                      double larguraInicial);

}  // namespace desenho
