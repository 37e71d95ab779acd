-- Procedures that end an insured visit or remove its records. Finding nothing to delete is no error.

CREATE TABLE Qv_就诊登记记录_结束 (险类 NUMBER, 病人ID NUMBER, 主页ID NUMBER, 结算时间 DATE, 结帐ID NUMBER);
CREATE TRIGGER Qv_就诊登记记录_结束 AFTER INSERT ON Qv_就诊登记记录_结束 BEGIN
  UPDATE 就诊登记记录 SET 结帐ID = NEW.结帐ID
  WHERE (险类, 病人ID, 主页ID, 结算时间) = (NEW.险类, NEW.病人ID, NEW.主页ID, NEW.结算时间);
END;

CREATE TABLE Qv_就诊登记记录_Delete (险类 NUMBER, 病人ID NUMBER, 主页ID NUMBER, 结算时间 DATE);
CREATE TRIGGER Qv_就诊登记记录_Delete AFTER INSERT ON Qv_就诊登记记录_Delete BEGIN
  DELETE FROM 就诊登记记录
  WHERE (险类, 病人ID, 主页ID, 结算时间) = (NEW.险类, NEW.病人ID, NEW.主页ID, NEW.结算时间);
END;

CREATE TABLE Qv_YN_平台就诊信息_Delete (险类 NUMBER, 病人ID NUMBER, 主页ID NUMBER, mdtrt_id VARCHAR2);
CREATE TRIGGER Qv_YN_平台就诊信息_Delete AFTER INSERT ON Qv_YN_平台就诊信息_Delete BEGIN
  DELETE FROM YN_平台就诊信息
  WHERE (险类, 病人ID, 主页ID, mdtrt_id) = (NEW.险类, NEW.病人ID, NEW.主页ID, NEW.mdtrt_id);
END;

CREATE TABLE Qv_YN_平台参保信息_Delete (险类 NUMBER, 病人ID NUMBER, mdtrt_id VARCHAR2);
CREATE TRIGGER Qv_YN_平台参保信息_Delete AFTER INSERT ON Qv_YN_平台参保信息_Delete BEGIN
  DELETE FROM YN_平台参保信息 WHERE (险类, 病人ID, mdtrt_id) = (NEW.险类, NEW.病人ID, NEW.mdtrt_id);
END;

CREATE TABLE Qv_YN_平台参保身份_Delete (险类 NUMBER, 病人ID NUMBER, mdtrt_id VARCHAR2);
CREATE TRIGGER Qv_YN_平台参保身份_Delete AFTER INSERT ON Qv_YN_平台参保身份_Delete BEGIN
  DELETE FROM YN_平台参保身份 WHERE (险类, 病人ID, mdtrt_id) = (NEW.险类, NEW.病人ID, NEW.mdtrt_id);
END;

CREATE TABLE YN_平台结算异常_Delete (险类 NUMBER, msgid VARCHAR2, psn_no VARCHAR2);
CREATE TRIGGER YN_平台结算异常_Delete AFTER INSERT ON YN_平台结算异常_Delete BEGIN
  DELETE FROM YN_平台结算异常 WHERE (险类, msgid, psn_no) = (NEW.险类, NEW.msgid, NEW.psn_no);
END;
