-- Procedures on patients and their insurance accounts.

CREATE TABLE Qv_病人信息_Insert (
  病人ID NUMBER, 门诊号 NUMBER, 费别 VARCHAR2, 医疗付款方式 VARCHAR2, 姓名 VARCHAR2, 性别 VARCHAR2,
  年龄 VARCHAR2, 出生日期 DATE, p9, 身份证号 VARCHAR2, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20, p21, p22,
  p23, p24, 工作单位 VARCHAR2, p26, p27, p28, p29, p30, p31, 险类 NUMBER, 登记时间 DATE, p34, p35, p36, p37, p38,
  p39, p40, p41, p42, p43, p44, p45, p46);
CREATE TRIGGER Qv_病人信息_Insert AFTER INSERT ON Qv_病人信息_Insert BEGIN
  SELECT RAISE(ABORT, '病人ID不能为空。') WHERE NEW.病人ID IS NULL;
  INSERT INTO 病人信息 (
    病人ID, 门诊号, 费别, 医疗付款方式, 姓名, 性别, 年龄, 出生日期, 身份证号, 工作单位, 险类, 登记时间)
  VALUES (
    NEW.病人ID, NEW.门诊号, coalesce(NEW.费别, '普通'), NEW.医疗付款方式, NEW.姓名, NEW.性别, NEW.年龄,
    NEW.出生日期, NEW.身份证号, NEW.工作单位, NEW.险类, NEW.登记时间);
END;

-- The parameters are the first 33 columns of 病人信息.
CREATE TABLE Qv_病人信息_Update AS SELECT * FROM 病人信息;
CREATE TRIGGER Qv_病人信息_Update AFTER INSERT ON Qv_病人信息_Update BEGIN
  UPDATE Qv_病人信息_Update SET (登记时间, 就诊时间, 入院时间, 停用时间, 在院) =
    (SELECT 登记时间, 就诊时间, 入院时间, 停用时间, 在院 FROM 病人信息 WHERE 病人ID = NEW.病人ID)
  WHERE rowid = NEW.rowid;
  REPLACE INTO 病人信息
  SELECT * FROM Qv_病人信息_Update WHERE rowid = NEW.rowid AND 病人ID IN (SELECT 病人ID FROM 病人信息);
END;

-- 信息值 is a literal, with its quotes.
CREATE TABLE Qv_保险帐户_更新信息 (病人ID NUMBER, 险类 NUMBER, 信息名 VARCHAR2, 信息值 VARCHAR2);
CREATE TRIGGER Qv_保险帐户_更新信息 AFTER INSERT ON Qv_保险帐户_更新信息 BEGIN
  SELECT RAISE(ABORT, '保险帐户没有该信息项。') WHERE coalesce(NEW.信息名, '') NOT IN ('人员身份', '帐户余额');
  UPDATE 保险帐户 SET
    人员身份 = iif(NEW.信息名 = '人员身份', nullif(trim(NEW.信息值, ''''), ''), 人员身份),
    帐户余额 = iif(NEW.信息名 = '帐户余额', ora_number(trim(NEW.信息值, '''')), 帐户余额)
  WHERE 病人ID = NEW.病人ID AND 险类 = NEW.险类;
END;

CREATE TABLE Qv_YN_平台参保信息_实时_Delete (psn_no VARCHAR2);
CREATE TRIGGER Qv_YN_平台参保信息_实时_Delete AFTER INSERT ON Qv_YN_平台参保信息_实时_Delete BEGIN
  DELETE FROM YN_平台参保信息_实时 WHERE psn_no = NEW.psn_no;
END;

CREATE TABLE Qv_YN_平台参保身份_实时_Delete (psn_no VARCHAR2);
CREATE TRIGGER Qv_YN_平台参保身份_实时_Delete AFTER INSERT ON Qv_YN_平台参保身份_实时_Delete BEGIN
  DELETE FROM YN_平台参保身份_实时 WHERE psn_no = NEW.psn_no;
END;
