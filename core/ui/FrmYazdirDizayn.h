#pragma once

// The printing service: the one report of the program (frxReport1) that
// every window prints through, the provision of the report templates in the
// print folder, the step before every preview (mail settings of the e-mail
// export, the template's first backup) and the preview's design button.
// Never shown itself; one instance, FrmYazdirDizayn, created with the core
// services (core/ui/CoreServices.h).
//
// A print:
//   if (!FrmYazdirDizayn->LoadFromFile(QStringLiteral("KasaList1.fr3")))
//       return;                                            // the message named the file
//   FrmYazdirDizayn->frxReport1.setDataset(QStringLiteral("kasaList1"), AdoKasaList);
//   FrmYazdirDizayn->frxReport1.setVariableExpression(QStringLiteral("TarihBasla"), "'01.03.2024 '");
//   FrmYazdirDizayn->ShowReport();
//
// Templates: the shipped ones lie in "templates" beside the program (or in
// the install's share folder) and, as the older installs had them, in
// YazdirDizini/files; btnFr3Copy copies each one the print folder lacks and
// never overwrites one, so a template the user designed survives updates.
//
// Design (" TASARLA "): only a main account (AnaHesap) may change the
// templates; for others the button is disabled and a direct call is refused.

#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

// What a provision did.
struct TSablonKopyaSonuc {
    int kopyalanan = 0;     // templates copied into the print folder
    int mevcut = 0;         // already there (left as they are)
    QStringList hatalar;    // names that could not be copied
};

class TFrmYazdirDizayn {
public:
    // Runs FormCreate.
    TFrmYazdirDizayn();
    TFrmYazdirDizayn(const TFrmYazdirDizayn&) = delete;
    TFrmYazdirDizayn& operator=(const TFrmYazdirDizayn&) = delete;

    vn::report::Report frxReport1;

    // Settings of the report: document information of the PDF and e-mail
    // exports, the e-mail export's design values.
    void FormCreate();

    // ------------------------------------------------------------ templates
    // Folders the shipped templates are copied from, in order of precedence:
    // "templates" in each shared folder of the program, then YazdirDizini/files.
    static QStringList SablonKaynakKlasorleri();
    // Copies every "*.fr3" (not in subfolders) of the source folders that the
    // print folder lacks; never overwrites. Runs at every start.
    TSablonKopyaSonuc btnFr3Copy();
    // The same between given folders (for the start-up and for tests).
    static TSablonKopyaSonuc SablonlariKopyala(const QStringList& kaynaklar, const QString& hedef);

    // ------------------------------------------------------------ printing
    // Loads YazdirDizini + "/" + the template's name ("\KasaList1.fr3" and
    // "KasaList1.fr3" alike). A missing or unreadable template is told in a
    // message naming it; ShowReport then shows nothing. Variables of the
    // previous template are cleared, datasets stay registered.
    bool LoadFromFile(const QString& SablonAdi);
    // The step before the preview, then the preview (modal). Returns the
    // preview's result; mrNone when no template is loaded.
    int ShowReport();
    // The step before every preview: mail settings from the company's
    // MailAyar row, the template's first backup in YazdirYedekDizini.
    void frxReport1Preview();
    // " TASARLA ": the warning, the designer on the template, the template
    // read again. Refused unless the active user is a main account.
    void ToolButton1Click();
    // The active user is a main account (AnaHesap).
    static bool TasarimYetkisi();
    // The full path of a template name in the print folder.
    static QString SablonYolu(const QString& SablonAdi);

private:
    vn::report::MailSettings m_mailTasarim;
    bool m_yuklu = false;
};

extern TFrmYazdirDizayn* FrmYazdirDizayn;
