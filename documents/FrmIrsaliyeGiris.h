#pragma once

// The dispatch-note window ("İRSALİYE GİRİŞİ"): one outgoing or incoming
// note, its header, lines and sums, over TIrsaliyeBelge. Its lines move
// stock as soon as they are stored; the header takes the sums when the note
// is printed, paid, invoiced or closed. An invoiced note only prints and goes
// to its invoice. One instance, FrmIrsaliyeGiris, made on first use:
//
//   FormGetir(FrmIrsaliyeGiris)->IrsaliyeIslemler(0, 0, IrsIYYeniEkle);
//
// The entry method returns when the window closes; called while the window
// shows (printing, payment), it reloads in place and returns at once.

#include "documents/BelgeGirisTabani.h"
#include "documents/IrsaliyeBelge.h"

#include <array>

class QPushButton;
namespace vn::report {
class Report;
}

// An item of the print menu, in menu order.
struct TIrsaliyeYazdirKomutu {
    const char* ad;      // component name
    const char* baslik;  // caption
    const char* sablon;  // template in the print folder
};
const std::array<TIrsaliyeYazdirKomutu, 3>& IrsaliyeYazdirKomutlari();

class TFrmIrsaliyeGiris : public TBelgeGirisTabani {
    Q_OBJECT
public:
    explicit TFrmIrsaliyeGiris(QWidget* parent = nullptr);

    QString IrsaliyeIslemler(int iFaturaID, int iIslemTuru, TIrsaliyeIslemYap IrsaliyeIslemYap);

    TIrsaliyeBelge& Belge;

    QPushButton* BTNFaturalandir = nullptr;    // " FATURALANDIR "
    QPushButton* BTNFaturaOdemeYap = nullptr;  // "Ödeme Yap"

    // fnkEvrakNoCTRL: the id of another live outgoing note with the number, or 0.
    int fnkEvrakNoCTRL(const QString& iFaturaNo, int iCariHareketID);
    // Leaving the number box: an outgoing number another note has is cleared.
    void EdtEvrakNoExit();

    // The hidden buttons' steps.
    void BTNAyarlariUygula();
    void BTNAcDepoList();
    void ButonAcKapa() override;
    void BTNAcKDV_IskListe();

    void BTNFaturaOdemeYapClick();
    void BTNFaturalandirClick();
    // An item of PopYazdir (index into IrsaliyeYazdirKomutlari()).
    void PopYazdirClick(int komut);

    // The line routines of the standard variant.
    void ADOStokHareketCalcFields(vn::db::Dataset& DataSet);
    void FnkAktarBFiyatIskonto(int CariID, int StokID);
    void FStokKartBul(const QString& iFieldName, const QString& ArananKelime);

protected:
    QString islemTuruMetni(int islemKodu) const override;
    void stokBul(const QString& alan, const QString& metin) override;
    TSonuc fiyatIskontoAktar(int cariID, int stokID, vn::db::Dataset& satir) override;

private:
    QString irsaliyeAc(int iFaturaID, int iIslemTuru, TIrsaliyeIslemYap mod);
    void yeniden();
    void sutunlariKur();
    void sekmeleriKur();
    void toplamlariKur();
    void yazdirKur();
};

extern TFrmIrsaliyeGiris* FrmIrsaliyeGiris;

// The note's datasets on a report under the names the templates read, and
// off it again: the shared report outlives the window.
void IrsaliyeRaporaBagla(vn::report::Report& r, TIrsaliyeBelge& b);
void IrsaliyeRapordanCikar(vn::report::Report& r);
