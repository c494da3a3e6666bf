-- name: Nvs_[[KxmTBL-Eki]]SPStokBul
-- scope: company
-- The first stock card matching the one parameter given, deleted or not. A
-- text search also finds a scale-barcode card whose first BarkodUzunluk
-- characters equal those of the text; an exact match comes first.
CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]SPStokBul
    @StokID int = NULL,
    @StokKoduTXT varchar(100) = NULL,
    @Barkod varchar(100) = NULL,
    @StokAdi varchar(225) = NULL
AS
BEGIN
    SET NOCOUNT ON;
    IF @StokID IS NOT NULL
        SELECT TOP 1 * FROM [[KxmTBL-Eki]]StokKart WHERE StokID = @StokID;
    ELSE IF @StokKoduTXT IS NOT NULL
        SELECT TOP 1 * FROM [[KxmTBL-Eki]]StokKart
        WHERE StokKoduTXT = @StokKoduTXT
           OR (BarkodTurID = 1 AND BarkodUzunluk > 2 AND BarkodUzunluk IS NOT NULL
               AND LEFT(StokKoduTXT, BarkodUzunluk) = LEFT(@StokKoduTXT, BarkodUzunluk))
        ORDER BY CASE WHEN StokKoduTXT = @StokKoduTXT THEN 0 ELSE 1 END, StokID;
    ELSE IF @Barkod IS NOT NULL
        SELECT TOP 1 * FROM [[KxmTBL-Eki]]StokKart
        WHERE Barkod = @Barkod
           OR (BarkodTurID = 1 AND BarkodUzunluk > 2 AND BarkodUzunluk IS NOT NULL
               AND LEFT(Barkod, BarkodUzunluk) = LEFT(@Barkod, BarkodUzunluk))
        ORDER BY CASE WHEN Barkod = @Barkod THEN 0 ELSE 1 END, StokID;
    ELSE IF @StokAdi IS NOT NULL
        SELECT TOP 1 * FROM [[KxmTBL-Eki]]StokKart
        WHERE StokAdi = @StokAdi
           OR (BarkodTurID = 1 AND BarkodUzunluk > 2 AND BarkodUzunluk IS NOT NULL
               AND LEFT(StokAdi, BarkodUzunluk) = LEFT(@StokAdi, BarkodUzunluk))
        ORDER BY CASE WHEN StokAdi = @StokAdi THEN 0 ELSE 1 END, StokID;
    ELSE
        SELECT TOP 0 * FROM [[KxmTBL-Eki]]StokKart;
END
