/*
 * Narrows the shared document payment window to a till receipt and puts the change calculator in
 * front of it. The constructor trims and relabels the inherited widgets. fnkPerkOdemeYap then
 * loads the receipt through belgeyiAc, gives its open amount to the calculator and runs the window
 * modally. Both calculator calls read Odeme, so a receipt has to be loaded there first.
 */
#include "documents/FrmPerkOdeme.h"

#include "core/FaturaOdenen.h"
#include "core/ui/FormGetir.h"
#include "documents/FrmParaUstu.h"
#include "documents/ParaUstuKurali.h"
#include "platform/ui/Dialogs.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

TFrmPerkOdeme* FrmPerkOdeme = nullptr;

TFrmPerkOdeme::TFrmPerkOdeme(QWidget* parent) : TFrmFaturaOdeme(parent)
{
    setObjectName(QStringLiteral("FrmPerkOdeme"));
    setWindowTitle(QStringLiteral("Perakende Ödeme İşlemi"));
    // A receipt is paid in cash or by bank, never by a paper.
    Odeme.BankaOdemeleriDahil = true;
    // removeTab takes the page off the control without deleting it, so the page is hidden as well.
    PageControl1->removeTab(PageControl1->indexOf(TabCekSenet));
    TabCekSenet->hide();
    PageControl1->setTabText(PageControl1->indexOf(TabKasaBanka), QStringLiteral("ÖNCEKİ ÖDEME LİSTESİ"));
    BTNSil->setText(QStringLiteral("   SİL   "));
    BTNParaUstuHesapla = vn::ui::named<QPushButton>(this, "BTNParaUstuHesapla", QStringLiteral("Para Üstü Hesapla"));
    // Beside "KAYDET (F5)" and "KAPAT" in the entry panel.
    if (auto* dugmeler = qobject_cast<QBoxLayout*>(BTNKaydet->parentWidget()->layout()->itemAt(1)->layout()))
        dugmeler->insertWidget(0, BTNParaUstuHesapla);
    connect(BTNParaUstuHesapla, &QPushButton::clicked, this, &TFrmPerkOdeme::BTNParaUstuHesaplaClick);
}

double TFrmPerkOdeme::fnkPerkOdemeYap(int iFaturaID)
{
    if (!belgeyiAc(iFaturaID))
        return 0;
    // Open amount is total less paid: 100.00 with 30.00 paid passes 70.00.
    FormGetir(FrmParaUstu)->fnkParaUstuHSB(0, Odeme.Tutar() - Odeme.Odenen());
    showModal();
    return 0;
}

double TFrmPerkOdeme::fnkPerkOdenenTutar(int iFaturaID)
{
    return ::FnFaturaOdenenTutar(iFaturaID);
}

void TFrmPerkOdeme::BTNParaUstuHesaplaClick()
{
    TFrmParaUstu* p = FormGetir(FrmParaUstu);
    p->fnkParaUstuHSB(0, Odeme.Tutar() - Odeme.Odenen());
    // Built from the calculator's two edits, so fnkParaUstuHSB has to run first.
    vn::ui::Dialogs::message(ParaUstuMesaji(p->EdtParaVerilen->text(), p->EdtParaUstu->text()));
}
