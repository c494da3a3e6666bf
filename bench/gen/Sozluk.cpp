/*
 * Holds the fixed word tables and hands each one out as a read-only span over static storage, so a
 * caller may keep a span, or a text pointer taken from it, for the whole run and frees nothing.
 * The row generator picks entries by an index drawn from the length of the span, so the length and
 * the order of a table are part of the result: a word that is added, removed or moved changes what
 * the same draws give. The texts are read back with QString::fromUtf8, so the literals have to
 * stay UTF-8.
 */
#include "bench/gen/Sozluk.h"

namespace vn::gen {

namespace {

// An account card takes its first name from here in 60 of 100 cases and from kKadin in the others.
// The contact person of a customer or supplier card is drawn from this table alone.
constexpr const char* kErkek[] = {
    "Ahmet", "Mehmet", "Mustafa", "Ali", "Hüseyin", "Hasan", "İbrahim", "İsmail", "Osman", "Yusuf",
    "Murat", "Ömer", "Ramazan", "Halil", "Süleyman", "Abdullah", "Mahmut", "Recep", "Salih", "Fatih",
    "Kemal", "Emre", "Burak", "Serkan", "Volkan", "Gökhan", "Uğur", "Cengiz", "Erkan", "Şükrü",
    "Çağlar", "Oğuz", "Tolga", "Barış", "Erdem", "Selçuk", "Tuncay", "Doğan", "Ercan", "Levent"};
constexpr const char* kKadin[] = {
    "Fatma", "Ayşe", "Emine", "Hatice", "Zeynep", "Elif", "Meryem", "Şerife", "Zehra", "Sultan",
    "Hanife", "Merve", "Özlem", "Yasemin", "Esra", "Gül", "Derya", "Büşra", "Gülşen", "Sevgi",
    "Ebru", "Tuğba", "Şeyma", "Dilek", "Nurcan", "Çiğdem", "Aslı", "Pınar", "Songül", "İlknur"};
// Kept in mixed case: kartlar turns the surname into capitals for the card's title, while the
// contact person's surname keeps this spelling.
constexpr const char* kSoyad[] = {
    "Yılmaz", "Kaya", "Demir", "Şahin", "Çelik", "Yıldız", "Yıldırım", "Öztürk", "Aydın", "Özdemir",
    "Arslan", "Doğan", "Kılıç", "Aslan", "Çetin", "Kara", "Koç", "Kurt", "Özkan", "Şimşek",
    "Polat", "Özcan", "Korkmaz", "Çakır", "Erdoğan", "Yavuz", "Can", "Acar", "Şen", "Aktaş",
    "Güler", "Yalçın", "Güneş", "Bozkurt", "Bulut", "Keskin", "Ünal", "Turan", "Gül", "Özer",
    "Işık", "Kaplan", "Avcı", "Sarı", "Tekin", "Taş", "Köse", "Yüksel", "Ateş", "Aksoy",
    "Uçar", "Çınar", "Ağaoğlu", "Karagöz", "Tuna", "Erdem", "Sönmez", "Altun", "Duman", "Önal"};
// Each province needs four districts, because kartlar draws one with n(4) and takes the first for
// the branch name of a bank account. A shorter inner list would still compile and leave null
// pointers at the end of the array.
constexpr IlIlce kIller[] = {
    {"İSTANBUL", {"Kadıköy", "Üsküdar", "Beşiktaş", "Bağcılar"}},
    {"ANKARA", {"Çankaya", "Keçiören", "Yenimahalle", "Mamak"}},
    {"İZMİR", {"Konak", "Karşıyaka", "Bornova", "Buca"}},
    {"BURSA", {"Osmangazi", "Nilüfer", "Yıldırım", "İnegöl"}},
    {"ANTALYA", {"Muratpaşa", "Kepez", "Konyaaltı", "Alanya"}},
    {"KONYA", {"Selçuklu", "Meram", "Karatay", "Ereğli"}},
    {"ADANA", {"Seyhan", "Çukurova", "Yüreğir", "Ceyhan"}},
    {"GAZİANTEP", {"Şahinbey", "Şehitkamil", "Nizip", "İslahiye"}},
    {"KAYSERİ", {"Melikgazi", "Kocasinan", "Talas", "Develi"}},
    {"ESKİŞEHİR", {"Odunpazarı", "Tepebaşı", "Sivrihisar", "Çifteler"}},
    {"SAMSUN", {"İlkadım", "Atakum", "Canik", "Bafra"}},
    {"TRABZON", {"Ortahisar", "Akçaabat", "Of", "Yomra"}},
    {"DİYARBAKIR", {"Bağlar", "Kayapınar", "Yenişehir", "Sur"}},
    {"MERSİN", {"Yenişehir", "Mezitli", "Toroslar", "Tarsus"}},
    {"KOCAELİ", {"İzmit", "Gebze", "Darıca", "Gölcük"}},
    {"MUĞLA", {"Menteşe", "Bodrum", "Fethiye", "Marmaris"}},
    {"ÇORUM", {"Merkez", "Sungurlu", "Osmancık", "İskilip"}},
    {"ŞANLIURFA", {"Haliliye", "Eyyübiye", "Siverek", "Viranşehir"}},
    {"DENİZLİ", {"Pamukkale", "Merkezefendi", "Çivril", "Acıpayam"}},
    {"SAKARYA", {"Adapazarı", "Serdivan", "Erenler", "Hendek"}}};
constexpr const char* kSokak[] = {
    "Atatürk Cad.", "Cumhuriyet Mah.", "İstiklal Cad.", "Gazi Bulvarı", "Fevzi Çakmak Sok.",
    "Menderes Cad.", "Yeşilyurt Mah.", "Çamlık Sok.", "Gül Sok.", "Sanayi Sitesi", "Organize Sanayi Bölgesi",
    "Barış Mah.", "Kültür Mah.", "Şehitler Cad.", "Hürriyet Cad.", "Ziya Gökalp Sok."};
// The trade word follows the name in a customer's or supplier's title. A person's title ends
// there, a firm's goes on with an entry of kFirmaTuru.
constexpr const char* kAlan[] = {
    "Gıda", "Yapı Malzemeleri", "Tekstil", "Otomotiv", "Elektrik", "Mobilya", "Kırtasiye", "Hırdavat",
    "Tarım Ürünleri", "Temizlik Ürünleri", "Bilişim", "İnşaat", "Nakliyat", "Ambalaj", "Medikal", "Kozmetik",
    "Oto Yedek Parça", "Züccaciye", "Beyaz Eşya", "Plastik"};
constexpr const char* kFirmaTuru[] = {
    "Tic. Ltd. Şti.", "San. ve Tic. A.Ş.", "Ticaret", "İnş. Taah. Ltd. Şti.", "Paz. Ltd. Şti.",
    "Dış Tic. A.Ş.", "Ürünleri Ltd. Şti.", "Kollektif Şti."};
constexpr const char* kVergiDairesi[] = {
    "Kadıköy", "Çankaya", "Konak", "Osmangazi", "Muratpaşa", "Selçuk", "Seyhan", "Şahinbey", "Melikgazi",
    "Anadolu Kurumlar", "Boğaziçi Kurumlar", "Ulus", "Karşıyaka", "Nilüfer", "Gebze"};
// The first five entries become the company's own bank accounts, in this order, so the table may
// not shrink below five. The bank named on a cheque is drawn from the whole table.
constexpr const char* kBanka[] = {
    "Ziraat Bankası", "Halkbank", "Vakıfbank", "İş Bankası", "Garanti BBVA", "Yapı Kredi", "Akbank",
    "QNB", "Denizbank", "Kuveyt Türk"};
// The values follow the fields of UrunGrubu: category, unit, VAT percent, lowest and highest
// purchase price, eight nouns. kartlar uses one index for a group and for the category row it
// wrote for it, so both have to keep this order. The lowest price must be above zero, because
// Zar::tutar divides by it.
constexpr UrunGrubu kGruplar[] = {
    {"Gıda", "ADET", 1, 5, 250,
     {"Pirinç", "Makarna", "Zeytinyağı", "Ayçiçek Yağı", "Toz Şeker", "Çay", "Un", "Mercimek"}},
    {"İçecek", "KOLİ", 20, 40, 900,
     {"Maden Suyu", "Meyve Suyu", "Ayran", "Gazoz", "Soğuk Çay", "Su 0,5 lt", "Kola", "Şalgam"}},
    {"Temizlik", "ADET", 20, 15, 600,
     {"Çamaşır Deterjanı", "Bulaşık Deterjanı", "Yüzey Temizleyici", "Çamaşır Suyu", "Sıvı Sabun",
      "Kağıt Havlu", "Tuvalet Kağıdı", "Yumuşatıcı"}},
    {"Hırdavat", "ADET", 20, 3, 1500,
     {"Vida", "Dübel", "Matkap Ucu", "Çekiç", "Pense", "Tornavida Seti", "Silikon", "Menteşe"}},
    {"Elektrik", "ADET", 20, 10, 3000,
     {"Kablo", "Priz", "Anahtar", "LED Ampul", "Sigorta", "Uzatma Kablosu", "Buat", "Spot Armatür"}},
    {"Yapı", "KG", 20, 2, 400,
     {"Çimento", "Alçı", "Boya", "Seramik Yapıştırıcı", "Derz Dolgu", "Astar", "Macun", "Silikon Sıva"}},
    {"Kırtasiye", "PAKET", 20, 2, 350,
     {"Fotokopi Kağıdı", "Kurşun Kalem", "Tükenmez Kalem", "Defter", "Klasör", "Zımba", "Dosya", "Silgi"}},
    {"Tekstil", "MT", 10, 20, 900,
     {"Pamuklu Kumaş", "Keten Kumaş", "Astar Kumaş", "Fermuar", "Düğme", "İplik", "Dantel", "Kot Kumaş"}},
    {"Otomotiv", "ADET", 20, 25, 6000,
     {"Motor Yağı", "Fren Balatası", "Hava Filtresi", "Yağ Filtresi", "Silecek", "Akü", "Buji", "Antifriz"}},
    {"Tarım", "KG", 1, 5, 800,
     {"Gübre", "Tohum", "Damla Sulama Borusu", "Budama Makası", "Hortum", "Fide", "Yem", "Zirai İlaç"}}};
constexpr const char* kMarka[] = {
    "Anadolu", "Ege", "Karadeniz", "Toros", "Kartal", "Yıldız", "Öncü", "Güven", "Doğa", "Marmara",
    "Başak", "Çınar", "Efe", "Tuna", "Uludağ", "Erciyes", "Ağrı", "Bereket", "Kaya", "Şimşek"};
// Joined to any brand and noun without a check that they fit; the card's running number at the end
// keeps two equal combinations apart.
constexpr const char* kNitelik[] = {
    "500 gr", "1 kg", "5 kg", "1 lt", "5 lt", "Büyük Boy", "Küçük Boy", "Ekonomik", "Profesyonel", "Standart",
    "Beyaz", "Siyah", "Gri", "25'li", "100'lü", "Lüks", "Mini", "Maxi", "Çift Kat", "Yeni Seri"};
constexpr const char* kHizmet[] = {
    "Nakliye Bedeli", "Montaj İşçiliği", "Servis Ücreti", "Bakım Hizmeti", "Danışmanlık", "Kurulum Hizmeti",
    "Kargo Bedeli", "Kiralama Bedeli", "Yazılım Desteği", "Eğitim Hizmeti"};

}  // namespace

// An array converts to a span with the length from its type, so a table can grow without a change
// to its accessor.
std::span<const char* const> erkekAdlari() { return kErkek; }
std::span<const char* const> kadinAdlari() { return kKadin; }
std::span<const char* const> soyadlari() { return kSoyad; }
std::span<const IlIlce> iller() { return kIller; }
std::span<const char* const> sokaklar() { return kSokak; }
std::span<const char* const> firmaAlanlari() { return kAlan; }
std::span<const char* const> firmaTurleri() { return kFirmaTuru; }
std::span<const char* const> vergiDaireleri() { return kVergiDairesi; }
std::span<const char* const> bankalar() { return kBanka; }
std::span<const UrunGrubu> urunGruplari() { return kGruplar; }
std::span<const char* const> markalar() { return kMarka; }
std::span<const char* const> urunNitelikleri() { return kNitelik; }
std::span<const char* const> hizmetler() { return kHizmet; }

}  // namespace vn::gen
