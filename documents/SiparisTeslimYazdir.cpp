/*
 * Widens a loaded report template to as many item columns as the delivery table holds. It copies
 * the layout of two prototype objects, adds one heading and one cell per item to a template held
 * in a local variable, and hands that template back to the report once the loop is done.
 */
#include "documents/SiparisTeslimYazdir.h"

#include "platform/report/Report.h"

namespace {

const QString kSiparisTeslimVeri = QStringLiteral("siparisTeslim");

}  // namespace

TSonuc SiparisTeslimSablonu(vn::report::Report& r, const TSiparisTeslimTablosu& tablo)
{
    using vn::report::ReportObject;
    vn::report::Template t = r.templ();
    vn::report::Band* baslik = t.findBand(QStringLiteral("PageHeader1"));
    vn::report::Band* veri = t.findBand(QStringLiteral("MasterData1"));
    const ReportObject* bOrnek = baslik ? baslik->findObject(QStringLiteral("edtHeaderStokAdi")) : nullptr;
    const ReportObject* mOrnek = veri ? veri->findObject(QStringLiteral("edtMiktar")) : nullptr;
    if (!bOrnek || !mOrnek)
        return TSonuc::Hatali(QStringLiteral("Şablonda \"PageHeader1\", \"MasterData1\", \"edtHeaderStokAdi\" ve "
                                             "\"edtMiktar\" bulunamadı."));
    // Copied by value because the push_back calls below grow the lists these pointers were found
    // in, which can move the prototypes.
    const ReportObject bo = *bOrnek, mo = *mOrnek;
    double bx = bo.geometry.left(), mx = mo.geometry.left();
    for (qsizetype i = 0; i < tablo.stokAdlari.size(); ++i) {
        // Item columns begin at the fourth field name: item 0 takes alanlar[3], item 1 takes
        // alanlar[4].
        const QString sutun = tablo.alanlar.value(3 + i);
        // The name goes in as a value: brackets and quotes in it print as
        // written and never reach the expression parser or an object's name.
        const QString degisken = QStringLiteral("SiparisTeslimBaslik") + sutun;
        r.setVariable(degisken, tablo.stokAdlari[i]);

        ReportObject h;
        h.kind = vn::report::ObjectKind::Text;
        h.name = t.uniqueName(QStringLiteral("edtHeaderStokAdi"));
        h.text = u'[' + degisken + u']';
        h.geometry = QRectF(bx, bo.geometry.top(), bo.geometry.width(), bo.geometry.height());
        h.rotation = 90;
        h.valign = vn::report::VAlign::Top;
        h.fontFamily = bo.fontFamily;
        h.fontSize = bo.fontSize;
        h.wordWrap = true;
        h.borders = bo.borders;
        h.borderWidth = bo.borderWidth;
        baslik->objects.push_back(h);
        // With a prototype at left 100 and width 20, the headings stand at 100, 120 and 140; the
        // cells advance by their own width.
        bx += bo.geometry.width();

        ReportObject c = mo;
        c.name = t.uniqueName(QStringLiteral("edtMiktar"));
        c.text = QStringLiteral("[%1.\"%2\"]").arg(kSiparisTeslimVeri, sutun);
        c.geometry.moveLeft(mx);
        veri->objects.push_back(c);
        mx += mo.geometry.width();
    }
    // The new objects reach the report only through this call.
    r.changeTemplate(t);
    return TSonuc::Basarili();
}
