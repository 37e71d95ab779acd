-- Procedures that charge bills and record payments in 病人预交记录.

-- Three steps that the procedures share; an insert into the view runs the step. An amount of 0 leaves no row.

-- 结算方式 is a fund summary: 'name|amount||name|amount'.
CREATE VIEW 记医保支付 (病人ID, 结帐ID, 结算方式) AS SELECT NULL, NULL, NULL;
CREATE TRIGGER 记医保支付 INSTEAD OF INSERT ON 记医保支付 WHEN NEW.结算方式 IS NOT NULL BEGIN
  INSERT INTO 病人预交记录 (病人ID, 结帐ID, 类别, 结算方式, 金额)
  SELECT NEW.病人ID, NEW.结帐ID, '医保', value ->> 0, ora_number(value ->> 1)
  FROM json_each('[[' || replace(replace(json_quote(NEW.结算方式), '||', '"],["'), '|', '","') || ']]')
  WHERE ora_number(value ->> 1) <> 0;
END;

-- 结算方式 begins with the method and the amount, each followed by 分隔符.
CREATE VIEW 记渠道支付 (病人ID, 结帐ID, 结算方式, 分隔符, 卡类别ID, 交易流水号, 交易说明) AS
SELECT NULL, NULL, NULL, NULL, NULL, NULL, NULL;
CREATE TRIGGER 记渠道支付 INSTEAD OF INSERT ON 记渠道支付 BEGIN
  INSERT INTO 病人预交记录 (病人ID, 结帐ID, 类别, 结算方式, 金额, 卡类别ID, 交易流水号, 交易说明)
  SELECT NEW.病人ID, NEW.结帐ID, '支付', 方式, 金额, NEW.卡类别ID, NEW.交易流水号, NEW.交易说明
  FROM (SELECT substr(NEW.结算方式, 1, instr(NEW.结算方式, NEW.分隔符) - 1) AS 方式,
               CAST(substr(NEW.结算方式, instr(NEW.结算方式, NEW.分隔符) + 1) AS NUMERIC) AS 金额)
  WHERE 金额 <> 0;
END;

CREATE VIEW 冲预交 (病人ID, 结帐ID, 金额) AS SELECT NULL, NULL, NULL;
CREATE TRIGGER 冲预交 INSTEAD OF INSERT ON 冲预交 WHEN NEW.金额 <> 0 BEGIN
  SELECT RAISE(ABORT, '病人的门诊预交余额不足。')
  WHERE NEW.金额 > (SELECT total(预交余额) FROM 病人余额 WHERE 病人ID = NEW.病人ID AND 性质 = 1 AND 类型 = 1);
  UPDATE 病人余额 SET 预交余额 = ora_exact(预交余额 - NEW.金额) WHERE 病人ID = NEW.病人ID AND 性质 = 1 AND 类型 = 1;
  INSERT INTO 病人预交记录 (病人ID, 结帐ID, 类别, 结算方式, 金额)
  VALUES (NEW.病人ID, NEW.结帐ID, '预交', '预交款', NEW.金额);
END;

-- The payments that count towards a settlement's total: the hospital's own share does not.
CREATE VIEW 实付记录 AS SELECT * FROM 病人预交记录 WHERE 结算方式 IS NOT '医院负担';

CREATE TABLE Qv_病人划价收费_Insert (
  NO VARCHAR2, 病人ID NUMBER, p3, 付款方式 VARCHAR2, 姓名 VARCHAR2, 性别 VARCHAR2, 年龄 VARCHAR2,
  病人科室ID NUMBER, 开单部门ID NUMBER, 开单人 VARCHAR2, 结帐ID NUMBER, 收费时间 DATE, 操作员编号 VARCHAR2,
  操作员姓名 VARCHAR2, p15, p16, p17);
CREATE TRIGGER Qv_病人划价收费_Insert AFTER INSERT ON Qv_病人划价收费_Insert BEGIN
  UPDATE 门诊费用记录
  SET 记录状态 = 1, 结帐ID = NEW.结帐ID, 结帐金额 = 实收金额, 操作员编号 = NEW.操作员编号,
      操作员姓名 = NEW.操作员姓名
  WHERE NO = NEW.NO AND 病人ID = NEW.病人ID AND 记录性质 = 1 AND 记录状态 = 0;
  SELECT RAISE(ABORT, '该划价单不存在或已经收费。') WHERE changes() = 0;
END;

-- 操作类型: 1 结算方式 is a channel payment, 'method|amount||remark'; 2 it is a fund summary.
CREATE TABLE Qv_门诊收费结算_Modify (
  操作类型 NUMBER, 病人ID NUMBER, 结帐ID NUMBER, 结算方式 VARCHAR2, 冲预交 NUMBER, p6, 卡类别ID NUMBER,
  卡号 VARCHAR2, 交易流水号 VARCHAR2, 交易说明 VARCHAR2, p11, p12, p13, 完成结算 NUMBER);
CREATE TRIGGER Qv_门诊收费结算_Modify AFTER INSERT ON Qv_门诊收费结算_Modify BEGIN
  SELECT RAISE(ABORT, '未找到该结帐ID的收费记录。')
  WHERE NOT EXISTS (SELECT 1 FROM 门诊费用记录 WHERE 结帐ID = NEW.结帐ID AND 病人ID = NEW.病人ID);
  INSERT INTO 记医保支付 SELECT NEW.病人ID, NEW.结帐ID, NEW.结算方式 WHERE NEW.操作类型 = 2;
  INSERT INTO 记渠道支付
  SELECT NEW.病人ID, NEW.结帐ID, NEW.结算方式, '|', NEW.卡类别ID, NEW.交易流水号, NEW.交易说明
  WHERE NEW.操作类型 = 1;
  INSERT INTO 冲预交 VALUES (NEW.病人ID, NEW.结帐ID, NEW.冲预交);
END;

-- Replaces the funds of a settlement that is written already. Its channel or cash payment takes the difference.
CREATE TABLE Qv_病人结算记录_Update (
  结帐ID NUMBER, 保险结算 VARCHAR2, p3, 结算方式 VARCHAR2, p5, 卡类别ID NUMBER, p7, p8, 交易流水号 VARCHAR2,
  交易说明 VARCHAR2);
CREATE TRIGGER Qv_病人结算记录_Update AFTER INSERT ON Qv_病人结算记录_Update BEGIN
  DELETE FROM 病人预交记录 WHERE 结帐ID = NEW.结帐ID AND 类别 = '医保';
  INSERT INTO 记医保支付 SELECT max(病人ID), NEW.结帐ID, NEW.保险结算 FROM 门诊费用记录 WHERE 结帐ID = NEW.结帐ID;
  UPDATE 病人预交记录
  SET 金额 = ora_exact(金额 + (SELECT total(实收金额) FROM 门诊费用记录 WHERE 结帐ID = NEW.结帐ID)
                           - (SELECT total(金额) FROM 实付记录 WHERE 结帐ID = NEW.结帐ID))
  WHERE ID = (SELECT min(ID) FROM 病人预交记录 WHERE 结帐ID = NEW.结帐ID AND 类别 = '支付');
  DELETE FROM 病人预交记录 WHERE 结帐ID = NEW.结帐ID AND 金额 = 0;
END;
