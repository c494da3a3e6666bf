-- name: Nvs_[[KxmTBL-Eki]]SP_OzelFiyatIskBul
-- scope: company
-- The special prices and discounts of one account for one stock card.
CREATE PROCEDURE Nvs_[[KxmTBL-Eki]]SP_OzelFiyatIskBul
    @CariID int,
    @StokID int
AS
BEGIN
    SET NOCOUNT ON;
    SELECT TOP 1 * FROM [[KxmTBL-Eki]]OzelFiyatIskonto
    WHERE CariID = @CariID AND StokID = @StokID
    ORDER BY CIskID;
END
