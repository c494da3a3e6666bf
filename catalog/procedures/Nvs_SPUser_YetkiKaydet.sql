-- name: Nvs_SPUser_YetkiKaydet
-- scope: root
-- Stores one right of one user on its first row (inserting it when missing)
-- and returns that row. The lock keeps two stores from adding two rows.
CREATE PROCEDURE Nvs_SPUser_YetkiKaydet
    @AyarKodu varchar(100),
    @DegerTXT varchar(225),
    @Sifreli int = 0,
    @UserID int,
    @SirketID int = 0,
    @YetkiBaslik varchar(225) = ''
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @YetkiID int;
    BEGIN TRANSACTION;
    SELECT TOP 1 @YetkiID = YetkiID FROM UserYetki WITH (UPDLOCK, HOLDLOCK)
    WHERE AyarKodu = @AyarKodu AND UserID = @UserID
    ORDER BY YetkiID;
    IF @YetkiID IS NULL
    BEGIN
        INSERT INTO UserYetki (UserID, AyarKodu, DegerTXT, Sifreli, SirketID, YetkiBaslik)
        VALUES (@UserID, @AyarKodu, @DegerTXT, CASE WHEN @Sifreli <> 0 THEN 1 ELSE 0 END, @SirketID, @YetkiBaslik);
        SET @YetkiID = SCOPE_IDENTITY();
    END
    ELSE
        UPDATE UserYetki
        SET DegerTXT = @DegerTXT, Sifreli = CASE WHEN @Sifreli <> 0 THEN 1 ELSE 0 END,
            SirketID = @SirketID, YetkiBaslik = @YetkiBaslik
        WHERE YetkiID = @YetkiID;
    COMMIT TRANSACTION;
    SELECT * FROM UserYetki WHERE YetkiID = @YetkiID;
END
